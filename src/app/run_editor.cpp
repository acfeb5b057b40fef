#include "app/run_editor.h"

#include "app/editing_screen.h"
#include "app/file_commands.h"
#include "app/key_commands.h"
#include "app/mouse_painting.h"
#include "app/undo_commands.h"
#include "palette/palette_files.h"
#include "platform/draw_layer.h"
#include "screen/font.h"
#include "screen/layout.h"
#include "store/store.h"

namespace tessoly {

namespace {

std::string padded(std::string line) {
  line.resize(TextScreen::kColumns, ' ');
  return line;
}

// The text screen the program ends on, yellow on blue. The mouse handling stops first, so that
// nothing draws a cursor into a screen that is gone.
void showClosingScreen(Editor& editor) {
  Pc& pc = editor.pc;
  pc.kit.mouseExit();
  pc.setTextMode();
  pc.textScreen.setColour(14, 1);
  for (const std::string& line : closingLines()) pc.textScreen.writeLine(line);
  pc.present();
}

}  // namespace

const std::vector<std::string>& closingLines() {
  static const std::vector<std::string> lines = {
      padded("Thanks for using Tessoly ver 1.0!"),
      padded("Tessoly was written by the Tessoly developers."),
      padded("The text is drawn with the Tessoly developers' own 6x8 bitmap font."),
      padded("On the desktop, the window and input come from Simple DirectMedia Layer (SDL2)."),
      padded("Mail me with comments and suggestions for future versions"),
      padded("Comments and suggestions are welcome in the project's issue tracker."),
      padded("The source code lives in the project's repository, beside that tracker."),
      padded("Found a bug? Report it there too, with the keys you pressed."),
      padded("There is no chat channel: the issue tracker is where we talk."),
      padded("Greetings to everyone who makes small games, to the pixel artists who"),
      padded("draw their tiles and sprites, and to you for drawing with Tessoly."),
      padded("Hit any key to exit."),
  };
  return lines;
}

void startUp(Editor& editor) {
  Pc& pc = editor.pc;
  pc.kit.detectVideo();
  pc.kit.detectMouse();
  pc.kit.setMode320x200();
  pc.random.seedFromTimeOfDay();
  // The program's own drawing layer sets the mode once more; it clears the screen again.
  setMode320x200(pc.screen);
  pc.setGraphicsMode();
  pc.kit.mouseEnter();
  // One editor works in a folder at a time, and what a killed run left is back before the font
  // and the palette are read.
  Store(editor).open();
  loadFont(editor);
  loadStartupPalette(editor);

  EditorState& state = editor.state;
  state.tileCount = 1;
  state.currentTile = 0;
  state.tilingOn = false;
  state.gridHidden = false;
  state.randomTextColours = false;
  state.gridColour = 15;

  editor.crosshairCursor = crosshairCursorImage();
}

std::string upperCaseKey(std::string key) {
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

void mainLoopPass(Editor& editor) {
  Pc& pc = editor.pc;
  if (!editor.store.startUpNotes.empty()) {
    // What start-up recovered is said once, before the first key counts.
    const std::vector<std::string> notes = Store(editor).takeStartUpNotes();
    for (const std::string& note : notes) showMessage(editor, note, 15);
    showStatus(editor);
  }
  const std::string key = pc.pollKey();
  dispatchKey(editor, upperCaseKey(key));

  std::int16_t x = 0, y = 0, buttons = 0;
  pc.kit.mouseStatus(x, y, buttons);
  const bool strokeEnds = editor.undoRecorder.strokeOpen && buttons == 0;
  followStroke(editor, buttons);
  handleMouse(editor, x, y, buttons);
  // After a command or a stroke, what the user sees is kept where a kill cannot take it.
  if (!key.empty() || strokeEnds) Store(editor).keepSideRecord();

  // Nothing can change until input comes: the loop waits instead of spinning.
  if (key.empty()) pc.idle();
}

void mainLoop(Editor& editor) {
  for (;;) mainLoopPass(editor);
}

void runEditor(Editor& editor, const std::string& setToOpen) {
  openEditor(editor, setToOpen);
  mainLoop(editor);
}

void openEditor(Editor& editor, const std::string& setToOpen) {
  editor.tileBuffer.fill(0);
  editor.font = FontTable{};
  editor.colourClipboard.fill(0);
  startUp(editor);
  drawScreen(editor);
  editor.pc.kit.mouseShow();
  // A set named on the command line: its failure is shown as that of "L" and changes nothing.
  if (!setToOpen.empty()) runFileCommand(editor, [&editor, &setToOpen] { Store(editor).load(setToOpen); });
}

void quitEditor(Editor& editor) {
  // The tile on the screen is stored as a move stores it, then a loaded set goes back to its
  // name. A failure keeps the editor running: the set still lives in the work file.
  if (!runFileCommand(editor, [&editor] { Store(editor).putAway(); })) return;
  showClosingScreen(editor);
  editor.pc.waitKey();
  throw ProgramEnded{0};
}

std::string endErrorText(const std::string& fileName, const std::string& message) {
  std::string name = fileName;
  if (name.rfind(".\\", 0) == 0 || name.rfind("./", 0) == 0) name.erase(0, 2);
  return "tessoly: " + (name.empty() ? std::string() : name + ": ") + message;
}

std::string endProgram(Editor& editor) {
  // When this fails, a loaded set stays whole in the work file, and the next start puts it back.
  std::string handBackError;
  try {
    Store(editor).putAway();
  } catch (const DosError& error) {
    handBackError = endErrorText(error.fileName(), error.what());
  }
  Store(editor).coverWork();
  showClosingScreen(editor);
  return handBackError;
}

}  // namespace tessoly
