#include "app/key_commands.h"

#include <vector>

#include "app/editing_screen.h"
#include "app/file_commands.h"
#include "app/help.h"
#include "app/mouse_painting.h"
#include "app/run_editor.h"
#include "export/pcx_export.h"
#include "palette/palette_editing.h"
#include "palette/palette_files.h"
#include "platform/draw_layer.h"
#include "screen/font.h"
#include "screen/layout.h"
#include "screen/prompt.h"
#include "store/navigation.h"
#include "store/tileset_files.h"
#include "tiles/editing_area.h"
#include "tiles/transforms.h"

namespace tessoly {

namespace {

using Command = void (*)(Editor&);

struct Binding {
  KeyString key;
  Command command;
};

// Commands that touch files: a file failure is shown on the message line and the editor goes on.
template <void (*command)(Editor&)>
void guarded(Editor& editor) {
  runFileCommand(editor, [&editor] { command(editor); });
}

template <int n>
void loadTileKey(Editor& editor) {
  runFileCommand(editor, [&editor] { loadTileIntoEditor(editor, n); });
}

template <int direction>
void stepColour(Editor& editor) {
  adjustColour(editor, direction, "0");
}

template <int kind>
void rotateOrFlipKey(Editor& editor) {
  rotateOrFlip(editor, kind);
}

void showHelpKey(Editor& editor) {
  editor.pc.kit.mouseHide();
  showHelp(editor);
  editor.pc.kit.mouseShow();
}

void doNothing(Editor&) {}

// A switch holds 0 or 1; 0 becomes 1 and 1 becomes 0.
void flip(std::int16_t& flag) {
  if (flag == 0) {
    flag = 1;
  } else if (flag == 1) {
    flag = 0;
  }
}

// Compared in this order, whole strings; every key string here is different from the others.
const std::vector<Binding>& commandTable() {
  static const std::vector<Binding> table = {
      {extendedKey(50), toggleMouseCursor},  // Alt+M
      {"R", toggleRandomTextColours},
      {"I", invertPalette},
      {"M", toggleWackyText},
      {"Z", [](Editor& e) { adjustColour(e, 0, "C"); }},
      {"X", [](Editor& e) { adjustColour(e, 0, "P"); }},
      {"Q", quitEditor},
      {"]", rotateOrFlipKey<1>},
      {"[", rotateOrFlipKey<2>},
      {";", rotateOrFlipKey<3>},
      {"'", rotateOrFlipKey<4>},
      {extendedKey(59), guarded<exportPcx>},  // F1
      {extendedKey(32), darkenTile},          // Alt+D
      {extendedKey(38), lightenTile},         // Alt+L
      {"C", changeGridColour},
      {"P", guarded<savePalette>},
      {"O", guarded<loadPalette>},
      {extendedKey(73), stepColour<2>},  // Page Up: red up
      {extendedKey(71), stepColour<1>},  // Home: red down
      {extendedKey(77), stepColour<4>},  // Right arrow: green up
      {extendedKey(75), stepColour<3>},  // Left arrow: green down
      {extendedKey(79), stepColour<5>},  // End: blue down
      {extendedKey(81), stepColour<6>},  // Page Down: blue up
      {"G", toggleGrid},
      {"1", loadTileKey<1>},
      {"2", loadTileKey<2>},
      {"3", loadTileKey<3>},
      {"4", loadTileKey<4>},
      {"5", loadTileKey<5>},
      {"6", loadTileKey<6>},
      {"7", loadTileKey<7>},
      {"8", loadTileKey<8>},
      {"9", loadTileKey<9>},
      {"H", showHelpKey},
      {"T", toggleTiling},
      {"S", guarded<saveTileset>},
      {"L", guarded<loadTileset>},
      {"D", doNothing},  // listed on the help screen, but it has no command
      {"F", fillTile},
      {"+", guarded<nextTile>},
      {"-", guarded<previousTile>},
  };
  return table;
}

// Darken and lighten share everything but their question and direction. The answer starts where
// the question's length puts it, on the question's closing blank.
void shiftByAnswer(Editor& editor, const std::string& question, std::int16_t direction) {
  drawText(editor, question, 28, 5, kMessageY, 1, 0);
  const auto answerX = static_cast<std::int16_t>(6 * question.size());
  const std::string answer = promptLine(editor, 28, answerX, kMessageY);
  shiftColours(editor, answerNumber(answer), direction);
  showStatus(editor);
}

}  // namespace

void dispatchKey(Editor& editor, const KeyString& key) {
  for (const Binding& binding : commandTable()) {
    if (binding.key == key) {
      binding.command(editor);
      return;
    }
  }
}

void toggleRandomTextColours(Editor& editor) {
  flip(editor.state.randomTextColours);
  Pc& pc = editor.pc;
  pc.kit.mouseHide();
  // The screen is drawn again from nothing; the true-size tile is kept aside and put back.
  rebuildEditingScreen(editor, storeBlock(pc.screen, kTileX, kTileY));
  pc.kit.mouseShow();
}

void toggleWackyText(Editor& editor) {
  flip(editor.state.wackyText);
  showStatus(editor);
}

void darkenTile(Editor& editor) { shiftByAnswer(editor, "Number of colors to Darken? ", 0); }

void lightenTile(Editor& editor) { shiftByAnswer(editor, "Number of colors to Lighten? ", 1); }

}  // namespace tessoly
