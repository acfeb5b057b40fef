#include "export/pcx_export.h"

#include <string>

#include "screen/font.h"
#include "screen/layout.h"
#include "screen/prompt.h"

namespace tessoly {

void exportPcx(Editor& editor) {
  Pc& pc = editor.pc;
  drawText(editor, "Enter file name:", 26, 0, kMessageY, 1, TextBackground::Transparent);
  const std::string name = promptLine(editor, 31, 96, kMessageY);

  // The cursor is hidden so that the file gets the tile's pixels, not the cursor's.
  pc.kit.mouseHide();
  const std::int16_t result = pc.kit.writePcxRegion(kTileX, kTileY, kTileX + 15, kTileY + 15, name);
  pc.kit.mouseShow();

  if (result == 1) {
    showMessage(editor, "PCX Export successfull.  Press any key.", 15);
  } else {
    showMessage(editor, "PCX Export failed.  Press any key.", 29);
  }
  showStatus(editor);
}

}  // namespace tessoly
