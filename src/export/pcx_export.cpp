#include "export/pcx_export.h"

#include <string>
#include <string_view>

#include "screen/layout.h"
#include "screen/prompt.h"
#include "screen/text_renderer.h"

namespace tessoly {

void exportPcx(Editor& editor) {
  Pc& pc = editor.pc;
  constexpr std::string_view question = "Enter file name:";
  drawText(pc.screen, editor.font, question,
           {.x = kTextLeft, .y = kMessageY, .colour = 26, .wacky = editor.state.wackyText});
  const std::string name = promptLine(editor, 31, answerX(question), kMessageY);

  // The cursor is hidden so that the file gets the tile's pixels, not the cursor's.
  pc.kit.mouseHide();
  const std::int16_t result =
      pc.kit.writePcxRegion(kTileX, kTileY, kTileX + kTileSide - 1, kTileY + kTileSide - 1, name);
  pc.kit.mouseShow();

  if (result == 1) {
    showMessage(editor, "PCX Export successfull.  Press any key.", 15);
  } else {
    showMessage(editor, "PCX Export failed.  Press any key.", 29);
  }
  showStatus(editor);
}

}  // namespace tessoly
