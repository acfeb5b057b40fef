// Start-up, the main loop and the ways the program ends.
#include <gtest/gtest.h>

#include "app/editing_screen.h"
#include "app/mouse_painting.h"
#include "app/run_editor.h"
#include "platform/keys.h"
#include "screen/layout.h"
#include "screen/text_probe.h"
#include "support/editor_fixture.h"
#include "support/tile_sets.h"

namespace tessoly {
namespace {

using testing::readBytes;
using testing::textStands;
using testing::writeBytes;

class StartUp : public testing::EditorTest {};

TEST_F(StartUp, SetsTheStateAndLoadsFontAndPalette) {
  // Values other than the start values are set first, so the checks below prove that start resets
  // them.
  editor->state.gridColour = 3;
  editor->state.tileCount = 9;
  editor->state.tilingOn = true;
  start();
  const EditorState& s = editor->state;
  EXPECT_EQ(s.tileCount, 1);
  EXPECT_EQ(s.currentTile, 0);
  EXPECT_FALSE(s.tilingOn);
  EXPECT_FALSE(s.gridHidden);
  EXPECT_FALSE(s.randomTextColours);
  EXPECT_EQ(s.gridColour, 15);
  EXPECT_EQ(editor->crosshairCursor, crosshairCursorImage());
  EXPECT_EQ(editor->crosshairCursor.size(), 386u);
  EXPECT_EQ(pc->displayMode, DisplayMode::Graphics);

  // alt.pal holds 256 entries of 6 bytes. Component k of entry n is read at byte 6n + 2k and
  // masked to its low 6 bits. For example, component 1 of entry 100 comes from byte 602.
  const auto pal = readBytes(file("alt.pal"));
  ASSERT_EQ(pal.size(), 1536u);
  for (int n : {0, 1, 100, 255})
    for (int k = 0; k < 3; ++k) EXPECT_EQ(paletteEntry(n)[k], pal[6 * n + 2 * k] & 63) << "entry " << n;
}

// After startUp the cursor stays hidden; it shows only once drawScreen and mouseShow have run, and
// then sits at 159,99.
TEST_F(StartUp, ShowsTheCursorAtTheMiddleOnlyAfterTheScreenIsDrawn) {
  startUp(*editor);
  EXPECT_FALSE(pc->kit.cursorShown());
  drawScreen(*editor);
  pc->kit.mouseShow();
  EXPECT_TRUE(pc->kit.cursorShown());
  std::int16_t x, y, buttons;
  pc->kit.mouseStatus(x, y, buttons);
  EXPECT_EQ(x, 159);
  EXPECT_EQ(y, 99);
}

// With no mouse, the screen is still drawn and keys still work. leftColour is set to 9, so a click
// that reached the grid would leave non-zero values in the tile.
TEST_F(StartUp, WithoutAMouseTheEditorStartsAndAnswersKeys) {
  pc->mouse.setPresent(false);
  start();
  EXPECT_FALSE(pc->kit.cursorShown());
  EXPECT_TRUE(textStands(*editor, "# tiles = 1", 13, 0, 190, false));
  editor->state.leftColour = 9;
  host.move(50, 50);
  host.buttons(1);
  host.buttons(0);
  press("T");
  EXPECT_TRUE(editor->state.tilingOn);
  pc->kit.mouseHide();
  for (const std::int16_t v : tile()) ASSERT_EQ(v, 0) << "the click on the grid reached nothing";
}

class MainLoop : public testing::EditorTest {};

// Letters become capitals. Alt+F2 maps to PageUp and Alt+3 on the digit row maps to Shift+F7.
// Alt+4, punctuation, the byte 0xE9 and the empty string come back unchanged.
TEST_F(MainLoop, UpperCasesEveryLetterOfTheKeyString) {
  EXPECT_EQ(upperCaseKey("q"), "Q");
  EXPECT_EQ(upperCaseKey("Q"), "Q");
  EXPECT_EQ(upperCaseKey(keys::functionKey(2, keys::Modifier::Alt)), keys::PageUp);
  EXPECT_EQ(upperCaseKey(keys::altDigitRow('3')), keys::functionKey(7, keys::Modifier::Shift));
  EXPECT_EQ(upperCaseKey(keys::altDigitRow('4')), keys::altDigitRow('4'));
  EXPECT_EQ(upperCaseKey("`"), "`");
  EXPECT_EQ(upperCaseKey("{"), "{");
  EXPECT_EQ(upperCaseKey("\xe9"), "\xe9");
  EXPECT_EQ(upperCaseKey(""), "");
}

TEST_F(MainLoop, ALowerCaseKeyActsAsItsCapital) {
  start();
  host.move(300, 150);
  host.key("g");
  run();
  EXPECT_TRUE(editor->state.gridHidden) << "g acted as G";
}

// Even a pass that finds no key presents a frame before it waits.
TEST_F(MainLoop, AnIdlePassShowsTheFrameAndWaits) {
  start();
  const std::size_t before = host.presents();
  run();  // nothing scripted: the first pass finds no key and waits
  EXPECT_GT(host.presents(), before);
}

class Quit : public testing::EditorTest {};

// Lowercase q acts as Q. The closing screen then fills rows 0 to 11 with foreground 14 on
// background 1, and row 12 stays blank.
TEST_F(Quit, ShowsTheClosingScreenAndEndsAfterOneKey) {
  start();
  key("q");
  key(keys::F1);  // any key ends the closing screen, an extended one too
  run();
  EXPECT_TRUE(ended);
  EXPECT_EQ(pc->displayMode, DisplayMode::Text);
  const auto& lines = closingLines();
  for (int row = 0; row < 12; ++row) {
    EXPECT_EQ(pc->textScreen.rowText(row), lines[row]) << "row " << row;
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      ASSERT_EQ(pc->textScreen.cell(column, row).foreground, 14);
      ASSERT_EQ(pc->textScreen.cell(column, row).background, 1);
    }
  }
  EXPECT_EQ(pc->textScreen.rowText(12), std::string(80, ' '));
}

// With no key queued after Q, runScript stops at the closing screen's wait, already in text mode.
TEST_F(Quit, WithoutAKeyTheClosingScreenWaits) {
  start();
  key("Q");
  EXPECT_EQ(runScript(), Stop::AtWait) << "the closing screen waits for its key";
  EXPECT_EQ(pc->displayMode, DisplayMode::Text);
}

// Each line is padded with spaces to exactly 80 characters, so none ends in its sentence's full
// stop.
TEST_F(Quit, ClosingLinesAreTwelveFullRows) {
  const auto& lines = closingLines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0].substr(0, 33), "Thanks for using Tessoly ver 1.0!");
  EXPECT_EQ(lines[4].substr(0, 57), "Mail me with comments and suggestions for future versions");
  EXPECT_EQ(lines[11].substr(0, 20), "Hit any key to exit.");
  for (const std::string& line : lines) {
    EXPECT_EQ(line.size(), 80u);
    EXPECT_NE(line.back(), '.') << "padded, not cut: \"" << line << "\"";
    EXPECT_EQ(line.find('@'), std::string::npos) << "no e-mail address";
    EXPECT_EQ(line.find("http"), std::string::npos) << "no web address";
    EXPECT_EQ(line.find("www."), std::string::npos);
  }
}

// The work file starts with a count of 2 but no records. Quitting writes the painted tile as
// record 0 and leaves the header as it was.
TEST_F(Quit, WithNoSetLoadedStoresTheTileOnTheScreenIntoTheWorkFileForTheNextStart) {
  start();
  writeBytes(file("default.tsf"), {2, 0, 0});
  TileBuffer painted{};
  painted.fill(7);
  setTile(painted);
  key("Q");
  press(" ");
  EXPECT_TRUE(ended);
  // The header is the store's, untouched.
  EXPECT_EQ(readBytes(file("default.tsf")), testing::tilesetBytes(2, {painted}));
}

class QuitWithLoadedSet : public testing::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    start();
    // As a load leaves it: the set lives in the work file, its name holds an empty placeholder.
    writeBytes(file("default.tsf"), std::vector<std::uint8_t>(3 + 512, 0));
    writeBytes(file("set.tsf"), {});
    editor->store.tilesetLoaded = true;
    editor->store.loadedTilesetName = "set.tsf";
  }
  // Every listed file operation is given a fault with the text "Permission denied".
  void failEveryFileOperation() {
    using Op = FileSystem::Operation;
    for (Op op : {Op::Open, Op::Read, Op::Write, Op::Rename, Op::Remove, Op::Flush})
      pc->files.injectFault(op, 1, "Permission denied");
  }
};

// The hand-back copies all 515 bytes of the work file into set.tsf before the closing screen.
TEST_F(QuitWithLoadedSet, HandsTheSetBackBeforeTheClosingScreen) {
  key("Q");
  press(" ");
  EXPECT_TRUE(ended);
  EXPECT_EQ(readBytes(file("set.tsf")).size(), 3u + 512u);
}

// A failed hand-back leaves the set loaded and the work file intact; the editor goes on answering
// keys. Once the faults are cleared, a second quit succeeds.
TEST_F(QuitWithLoadedSet, AFailedHandBackIsShownAndTheEditorGoesOn) {
  failEveryFileOperation();
  key("Q");
  key(" ");  // the message's key
  press("T");
  EXPECT_FALSE(ended);
  EXPECT_EQ(pc->displayMode, DisplayMode::Graphics);
  EXPECT_TRUE(editor->state.tilingOn) << "the editor answers keys again";
  EXPECT_TRUE(editor->store.tilesetLoaded);
  EXPECT_EQ(readBytes(file("default.tsf")).size(), 3u + 512u) << "the set is still in the work file";

  pc->files.clearFaults();
  key("Q");
  press(" ");
  EXPECT_TRUE(ended);
  EXPECT_EQ(readBytes(file("set.tsf")).size(), 3u + 512u);
}

// endProgram returns the error as a "tessoly: " line carrying the fault text, and still switches
// to text mode.
TEST_F(QuitWithLoadedSet, AQuitRequestReportsAFailedHandBackAndStillEnds) {
  failEveryFileOperation();
  const std::string err = endProgram(*editor);
  EXPECT_EQ(err.rfind("tessoly: ", 0), 0u) << err;
  EXPECT_NE(err.find("Permission denied"), std::string::npos) << err;
  EXPECT_EQ(pc->displayMode, DisplayMode::Text);
}

// After a successful hand-back, tilesetLoaded is cleared.
TEST_F(QuitWithLoadedSet, AQuitRequestHandsTheSetBack) {
  endProgram(*editor);
  EXPECT_EQ(readBytes(file("set.tsf")).size(), 3u + 512u);
  EXPECT_FALSE(editor->store.tilesetLoaded) << "so that no later road hands it back twice";
}

// A host quit request stops run with quitRequested set; the closing screen is not reached, so
// ended stays false.
TEST_F(Quit, AHostQuitRequestReachesTheCaller) {
  start();
  host.quit();
  run();
  EXPECT_TRUE(quitRequested);
  EXPECT_FALSE(ended);
}

// The quit request arrives while the Alt+D prompt is still reading digits.
TEST_F(Quit, AQuitRequestInsideAPromptEndsToo) {
  start();
  key(keys::AltD);  // Alt+D asks for a number
  type("12");
  host.quit();
  run();
  EXPECT_TRUE(quitRequested);
}

// endProgram draws the closing screen without waiting for a key.
TEST_F(Quit, EndProgramShowsTheClosingScreenWithoutAKey) {
  start();
  endProgram(*editor);
  EXPECT_EQ(pc->displayMode, DisplayMode::Text);
  EXPECT_EQ(pc->textScreen.rowText(11), closingLines()[11]);
  EXPECT_EQ(pc->textScreen.cell(0, 0).foreground, 14);
}

}  // namespace
}  // namespace tessoly
