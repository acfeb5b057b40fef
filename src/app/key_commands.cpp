#include "app/key_commands.h"

#include <vector>

#include "app/editing_screen.h"
#include "app/file_commands.h"
#include "app/help.h"
#include "app/mouse_painting.h"
#include "app/run_editor.h"
#include "app/undo_commands.h"
#include "export/pcx_export.h"
#include "palette/palette_editing.h"
#include "palette/palette_files.h"
#include "platform/draw_layer.h"
#include "screen/layout.h"
#include "screen/prompt.h"
#include "screen/text_renderer.h"
#include "store/navigation.h"
#include "store/store.h"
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

template <ColourStep step>
void stepColour(Editor& editor) {
  adjustColour(editor, step, ClipboardAction::None);
}

template <ClipboardAction action>
void clipboardKey(Editor& editor) {
  adjustColour(editor, ColourStep::None, action);
}

template <TileTurn turn>
void turnTileKey(Editor& editor) {
  rotateOrFlip(editor, turn);
}

void showHelpKey(Editor& editor) {
  editor.pc.kit.mouseHide();
  showHelp(editor);
  editor.pc.kit.mouseShow();
}

void doNothing(Editor&) {}

void flip(bool& flag) { flag = !flag; }

// Compared in this order, whole strings; every key string here is different from the others.
const std::vector<Binding>& commandTable() {
  static const std::vector<Binding> table = {
      {extendedKey(50), toggleMouseCursor},  // Alt+M
      {"R", toggleRandomTextColours},
      {"I", invertPalette},
      {"M", toggleWackyText},
      {"Z", clipboardKey<ClipboardAction::Copy>},
      {"X", clipboardKey<ClipboardAction::Paste>},
      {"Q", quitEditor},
      {"]", turnTileKey<TileTurn::RotateRight>},
      {"[", turnTileKey<TileTurn::RotateLeft>},
      {";", turnTileKey<TileTurn::FlipLeftRight>},
      {"'", turnTileKey<TileTurn::FlipTopBottom>},
      {extendedKey(59), guarded<exportPcx>},  // F1
      {extendedKey(32), darkenTile},          // Alt+D
      {extendedKey(38), lightenTile},         // Alt+L
      {"C", changeGridColour},
      {"P", guarded<savePalette>},
      {"O", guarded<loadPalette>},
      {extendedKey(73), stepColour<ColourStep::RedUp>},     // Page Up
      {extendedKey(71), stepColour<ColourStep::RedDown>},   // Home
      {extendedKey(77), stepColour<ColourStep::GreenUp>},   // Right arrow
      {extendedKey(75), stepColour<ColourStep::GreenDown>},  // Left arrow
      {extendedKey(79), stepColour<ColourStep::BlueDown>},  // End
      {extendedKey(81), stepColour<ColourStep::BlueUp>},    // Page Down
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
      {kUndoKey, undoStep},
      {kRedoKey, redoStep},
  };
  return table;
}

// Darken and lighten share everything but their question and shift. The answer starts where
// the question's length puts it, on the question's closing blank.
void shiftByAnswer(Editor& editor, const std::string& question, ColourShift shift) {
  drawText(editor.pc.screen, editor.font, question,
           {.x = kShiftQuestionX, .y = kMessageY, .colour = 28, .wacky = editor.state.wackyText});
  const std::string answer = promptLine(editor, 28, answerX(question), kMessageY);
  shiftColours(editor, answerNumber(answer), shift);
  showStatus(editor);
}

}  // namespace

bool editorReadsKey(const KeyString& key) {
  if (key.size() == 1 && key[0] >= 32 && key[0] <= 126) return true;  // commands, the prompts' answers
  // The prompts' Enter and Backspace, help's Esc and F2 (F1 is a command).
  if (key == "\r" || key == "\b" || key == "\x1b" || key == extendedKey(60)) return true;
  for (const Binding& binding : commandTable()) {
    if (binding.key == key) return true;
  }
  return false;
}

void dispatchKey(Editor& editor, const KeyString& key) {
  for (const Binding& binding : commandTable()) {
    if (binding.key == key) {
      runRecordingSteps(editor, key, binding.command);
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

void darkenTile(Editor& editor) { shiftByAnswer(editor, "Number of colors to Darken? ", ColourShift::Darken); }

void lightenTile(Editor& editor) { shiftByAnswer(editor, "Number of colors to Lighten? ", ColourShift::Lighten); }

}  // namespace tessoly
