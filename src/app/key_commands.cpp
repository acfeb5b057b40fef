/*
 * Holds the command table and sends keys through it. dispatchKey finds a key's entry by exact
 * string match, then runs it inside runRecordingSteps so that the entry's undo kind applies; file
 * commands are also wrapped in runFileCommand, so a DosError stops only that command.
 * editorReadsKey accepts any printable one-character key, each key of keysReadOutsideCommands and
 * each command key. The small templates turn one shared function and a compile-time argument into
 * the plain function pointers that Command::run needs.
 */
#include "app/key_commands.h"

#include <vector>

#include "app/editing_screen.h"
#include "app/file_commands.h"
#include "app/help.h"
#include "app/mouse_painting.h"
#include "app/run_editor.h"
#include "app/set_page.h"
#include "app/undo_commands.h"
#include "export/pcx_export.h"
#include "palette/palette_editing.h"
#include "palette/palette_files.h"
#include "platform/draw_layer.h"
#include "platform/hidden_cursor.h"
#include "platform/keys.h"
#include "screen/layout.h"
#include "screen/prompt.h"
#include "store/navigation.h"
#include "store/store.h"
#include "tiles/editing_area.h"
#include "tiles/transforms.h"

namespace tessoly {

namespace {

// Gives each digit key its own function for the table; n is the number of the stored tile it
// copies, 1 to 9.
template <int n>
void loadTileKey(Editor& editor) {
  loadTileIntoEditor(editor, n);
}

// A colour step with no clipboard action; clipboardKey below is the opposite pairing, an action
// with no step.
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

// The guard keeps the cursor hidden while showHelp runs, as help.h asks of the caller.
void showHelpKey(Editor& editor) {
  const HiddenCursor hidden(editor.pc.kit);
  showHelp(editor);
}

// The "D" entry runs this: the key is a command, so it is read and recorded, but it changes
// nothing.
void doNothing(Editor&) {}

// Short names that keep the table's columns readable.
constexpr auto kNone = UndoKind::None;
constexpr auto kStep = UndoKind::OneStep;
constexpr auto kRun = UndoKind::Run;
constexpr bool kFiles = true;

}  // namespace

// Built once, on the first call, and kept for the whole run. commandOf scans it from the top, so
// if a key appeared twice, only its first entry would ever run.
const std::vector<Command>& commandTable() {
  static const std::vector<Command> table = {
      // key, as the README names it, what it does, undo, file command, run, touch button
      {"-", "-", "Previous tile", kNone, kFiles, previousTile, "−"},
      {"+", "+", "Next tile", kNone, kFiles, nextTile, "+"},
      {"S", "S", "Save the tile set", kStep, kFiles, [](Editor& e) { Store(e).save(); }, "S"},
      {"L", "L", "Load a tile set", kNone, kFiles, [](Editor& e) { Store(e).load(); }, "L"},
      {"F", "F", "Fill", kStep, false, fillTile, "F"},
      {"G", "G", "Grid lines", kStep, false, toggleGrid, "G"},
      {"T", "T", "Tiling view", kStep, false, toggleTiling, "T"},
      {"C", "C", "Grid colour", kStep, false, changeGridColour, "C"},
      {"]", "]", "Rotate right", kStep, false, turnTileKey<TileTurn::RotateRight>, "]"},
      {"[", "[", "Rotate left", kStep, false, turnTileKey<TileTurn::RotateLeft>, "["},
      {";", ";", "Flip left to right", kStep, false, turnTileKey<TileTurn::FlipLeftRight>, ";"},
      {"'", "'", "Flip top to bottom", kStep, false, turnTileKey<TileTurn::FlipTopBottom>, "'"},
      {keys::AltD, "Alt+D", "Darken", kStep, false, darkenTile, "Alt+D"},
      {keys::AltL, "Alt+L", "Lighten", kStep, false, lightenTile, "Alt+L"},
      {keys::CtrlZ, "Ctrl+Z", "Undo", kNone, kFiles, undoStep, "Undo"},
      {keys::CtrlY, "Ctrl+Y", "Redo", kNone, kFiles, redoStep, "Redo"},
      {"H", "H", "Help", kStep, false, showHelpKey, "H"},
      {keys::F1, "F1", "Export the tile as PCX", kStep, kFiles, exportPcx, "F1"},
      {"O", "O", "Load a palette", kStep, kFiles, loadPalette, "O"},
      {"P", "P", "Save the palette", kStep, kFiles, savePalette, "P"},
      {"Q", "Q", "Quit", kStep, false, quitEditor, "Q"},
      {"1", "1", "Copy stored tile 1", kStep, kFiles, loadTileKey<1>, ""},
      {"2", "2", "Copy stored tile 2", kStep, kFiles, loadTileKey<2>, ""},
      {"3", "3", "Copy stored tile 3", kStep, kFiles, loadTileKey<3>, ""},
      {"4", "4", "Copy stored tile 4", kStep, kFiles, loadTileKey<4>, ""},
      {"5", "5", "Copy stored tile 5", kStep, kFiles, loadTileKey<5>, ""},
      {"6", "6", "Copy stored tile 6", kStep, kFiles, loadTileKey<6>, ""},
      {"7", "7", "Copy stored tile 7", kStep, kFiles, loadTileKey<7>, ""},
      {"8", "8", "Copy stored tile 8", kStep, kFiles, loadTileKey<8>, ""},
      {"9", "9", "Copy stored tile 9", kStep, kFiles, loadTileKey<9>, ""},
      {keys::PageUp, "Page Up", "Red up", kRun, false, stepColour<ColourStep::RedUp>, ""},
      {keys::Home, "Home", "Red down", kRun, false, stepColour<ColourStep::RedDown>, ""},
      {keys::Right, "Right", "Green up", kRun, false, stepColour<ColourStep::GreenUp>, ""},
      {keys::Left, "Left", "Green down", kRun, false, stepColour<ColourStep::GreenDown>, ""},
      {keys::PageDown, "Page Down", "Blue up", kRun, false, stepColour<ColourStep::BlueUp>, ""},
      {keys::End, "End", "Blue down", kRun, false, stepColour<ColourStep::BlueDown>, ""},
      {"Z", "Z", "Copy the palette entry", kStep, false, clipboardKey<ClipboardAction::Copy>, ""},
      {"X", "X", "Paste the palette entry", kStep, false, clipboardKey<ClipboardAction::Paste>, ""},
      {"I", "I", "Invert the palette", kStep, false, invertPalette, ""},
      {"M", "M", "Wacky text", kStep, false, toggleWackyText, ""},
      {"R", "R", "Random text colours", kStep, false, toggleRandomTextColours, ""},
      {keys::AltM, "Alt+M", "Mouse cursor", kStep, false, toggleMouseCursor, ""},
      {"D", "D", "", kStep, false, doNothing, ""},
      {"A", "A", "All tiles: pick, move, insert, delete", kNone, kFiles, showSetPage, "All"},  // listed on the help screen, but it has no command
  };
  return table;
}

// Keys with no entry of their own; each is checked by editorReadsKey but never dispatched.
const std::vector<ReadKey>& keysReadOutsideCommands() {
  static const std::vector<ReadKey> read = {
      {keys::F2, "F2", "Previous help page", "F2"},  // F1, the next page, is a command's key too
      {keys::Enter, "Enter", "Enter", "Enter"},
      {keys::Escape, "Esc", "Esc", "Esc"},
      {keys::Backspace, "Backspace", "Backspace", "⌫"},
  };
  return read;
}

// The match is exact, so a lower-case "s" finds nothing. The pointer returned points into the
// static table and stays valid for the whole run.
const Command* commandOf(const std::string& key) {
  for (const Command& command : commandTable()) {
    if (command.key == key) return &command;
  }
  return nullptr;
}

namespace {

// Darken and lighten share everything but their question and shift. The answer starts where
// the question's length puts it, on the question's closing blank.
void shiftByAnswer(Editor& editor, const std::string& question, ColourShift shift) {
  // answerX(question) puts the answer on the question's closing blank, so question and answer read
  // as one line in colour 28.
  const std::string answer = askOnMessageLine(
      editor, {.text = question, .colour = 28, .answerColour = 28, .answerX = answerX(question), .x = kShiftQuestionX});
  // The typed text becomes the number of colours to shift by; the status line is then drawn again.
  shiftColours(editor, answerNumber(answer), shift);
  showStatus(editor);
}

}  // namespace

// A printable single character counts even with no command of its own, because the prompts read
// such keys as answer text: "b" is read although commandOf("b") is null.
bool editorReadsKey(const std::string& key) {
  if (key.size() == 1 && key[0] >= 32 && key[0] <= 126) return true;  // commands, the prompts' answers
  for (const ReadKey& read : keysReadOutsideCommands()) {
    if (read.key == key) return true;
  }
  return commandOf(key) != nullptr;
}

// A key with no entry returns here, so it reaches neither the undo recording nor any command.
void dispatchKey(Editor& editor, const std::string& key) {
  const Command* command = commandOf(key);
  if (command == nullptr) return;
  runRecordingSteps(editor, *command, [&editor, command] {
    // File commands go through runFileCommand, which shows a DosError on the message line and
    // shows the mouse cursor again. The others run bare, so nothing they throw is caught here.
    if (command->fileCommand) {
      runFileCommand(editor, [&editor, command] { command->run(editor); });
    } else {
      command->run(editor);
    }
  });
}

void toggleRandomTextColours(Editor& editor) {
  editor.state.randomTextColours = !editor.state.randomTextColours;
  // The cursor stays hidden for the whole redraw, so that it is never drawn into the screen under
  // it.
  const HiddenCursor hidden(editor.pc.kit);
  // The screen is drawn again from nothing, the true-size tile from the tile being edited.
  rebuildEditingScreen(editor);
}

// Only the flag and the status line change here; nothing else on the screen is drawn again.
void toggleWackyText(Editor& editor) {
  editor.state.wackyText = !editor.state.wackyText;
  showStatus(editor);
}

void darkenTile(Editor& editor) { shiftByAnswer(editor, "Number of colors to Darken? ", ColourShift::Darken); }

void lightenTile(Editor& editor) { shiftByAnswer(editor, "Number of colors to Lighten? ", ColourShift::Lighten); }

}  // namespace tessoly
