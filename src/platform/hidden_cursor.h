#pragma once
// The mouse cursor kept off the screen for a scope, so that what is drawn or read there is the
// screen's own and not the cursor's.
#include "platform/graphics_kit.h"

namespace tessoly {

// Hides the cursor, and shows it when the scope ends, however it ends.
class HiddenCursor {
 public:
  explicit HiddenCursor(GraphicsKit& kit) : kit_(kit) { kit_.mouseHide(); }
  ~HiddenCursor() { kit_.mouseShow(); }
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;

 private:
  GraphicsKit& kit_;
};

// Hides the cursor, and at the scope's end leaves it as it was before: shown only if it was.
class CursorAside {
 public:
  explicit CursorAside(GraphicsKit& kit) : kit_(kit), wasShown_(kit.cursorShown()) { kit_.mouseHide(); }
  ~CursorAside() {
    if (wasShown_) kit_.mouseShow();
  }
  CursorAside(const CursorAside&) = delete;
  CursorAside& operator=(const CursorAside&) = delete;

 private:
  GraphicsKit& kit_;
  bool wasShown_;
};

}  // namespace tessoly
