#pragma once
// Every text the editor draws: on its screen, in its font, and wacky when the user switched wacky
// text on. Taken once from the state, so that no caller says it again.
#include <cstdint>
#include <string_view>

#include "screen/text_renderer.h"
#include "state/editor.h"

namespace tessoly {

class EditorText {
 public:
  explicit EditorText(Editor& editor)
      : screen_(editor.pc.screen), font_(editor.font), wacky_(editor.state.wackyText) {}

  // Draws `text` in `style`, wacky as the state says; returns what drawText returns.
  std::int16_t draw(std::string_view text, TextStyle style) const {
    style.wacky = wacky_;
    return drawText(screen_, font_, text, style);
  }

 private:
  Screen& screen_;
  const FontTable& font_;
  bool wacky_;
};

}  // namespace tessoly
