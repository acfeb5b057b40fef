#include "export/pcx_export.h"

#include <string>
#include <string_view>

#include "platform/hidden_cursor.h"
#include "screen/layout.h"
#include "screen/prompt.h"

namespace tessoly {

void exportPcx(Editor& editor) {
  Pc& pc = editor.pc;
  constexpr std::string_view question = "Enter file name:";
  const std::string name =
      askOnMessageLine(editor, {.text = question, .colour = 26, .answerColour = 31, .answerX = answerX(question)});

  // The cursor is hidden so that the file gets the tile's pixels, not the cursor's.
  const std::int16_t result = [&pc, &name] {
    const HiddenCursor hidden(pc.kit);
    return pc.kit.writePcxRegion(kTileX, kTileY, kTileX + kTileSide - 1, kTileY + kTileSide - 1, name);
  }();

  if (result == 1) {
    showMessage(editor, "PCX Export successfull.  Press any key.", 15);
  } else {
    showMessage(editor, "PCX Export failed.  Press any key.", 29);
  }
  showStatus(editor);
}

}  // namespace tessoly
