// The live link (tessoly --live): which files it keeps, when it writes them, what it refuses, and
// that they are byte for byte what tessoly-convert to-png --tsx writes of the set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/atomic_write.h"
#include "live/live_link.h"
#include "sheets/png_image.h"
#include "sheets/sheet_layout.h"
#include "store/store_fixture.h"
#include "tiles/editing_area.h"

namespace tessoly::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Passes everything to the script's host and notes how long each wait was allowed to last: none
// for a wait until input.
class WaitRecorder : public Host {
 public:
  explicit WaitRecorder(HeadlessHost& host) : host_(host) {}
  void pump(Pc& pc) override { host_.pump(pc); }
  void wait(Pc& pc, WaitReason reason) override {
    if (reason == WaitReason::Idle) idleWaits.push_back(std::nullopt);
    host_.wait(pc, reason);
  }
  bool waitFor(Pc& pc, WaitReason reason, std::chrono::milliseconds timeout) override {
    if (reason == WaitReason::Idle) idleWaits.push_back(timeout);
    return host_.waitFor(pc, reason, timeout);
  }
  void present(const Pc& pc) override { host_.present(pc); }
  std::vector<std::optional<std::chrono::milliseconds>> idleWaits;

 private:
  HeadlessHost& host_;
};

// Every test runs with the files written on the writer's thread and inline, as the web page writes them.
class LiveLinkTest : public StoreTest, public ::testing::WithParamInterface<LiveWriter::Mode> {
 protected:
  // Starts the editor with the link between its PC and the script, on a clock the test moves,
  // and runs up to the first idle wait, where the link takes up the unnamed set.
  void startLinked(LiveOptions options = {}) {
    options.writing = GetParam();
    link = std::make_unique<LiveLink>(recorder, options, [this] { return now; });
    editor.reset();
    pc.reset();
    pc = std::make_unique<Pc>(*link, folder->path());
    editor = std::make_unique<Editor>(*pc);
    link->follow(*editor);
    start();
    run();
  }

  // A file the link keeps, once its writer has put on the disk what it was handed.
  fs::path linked(const std::string& name) {
    if (link) link->settle();
    return file(name);
  }

  // Clicks cell (u, v) of the grid with the left button, which paints the left colour there.
  void paintCell(int u, int v) { click(kGridCell * u + 5, kGridCell * v + 5); }
  // Queues the same click without running.
  void strokeAt(int u, int v) {
    host.move(kGridCell * u + 5, kGridCell * v + 5);
    host.buttons(1);
    host.buttons(0);
    host.move(300, 190);
  }

  // What tessoly-convert to-png --tsx writes of `set`, read from a folder of its own with the
  // editor's alt.pal beside the set.
  struct Written {
    Bytes sheet, tileset;
  };
  Written convertedByToPng(const std::string& set, const std::string& options = {}) {
    const fs::path apart = folder->path() / "apart";
    fs::create_directories(apart);
    const std::string stem = fs::path(set).stem().string();
    fs::copy_file(file(set), apart / set, fs::copy_options::overwrite_existing);
    fs::copy_file(file("alt.pal"), apart / "alt.pal", fs::copy_options::overwrite_existing);
    const std::string command = std::string(TESSOLY_CONVERT_PROGRAM) + " to-png --quiet '" + (apart / set).string() +
                                "' '" + (apart / (stem + ".png")).string() + "' --tsx '" +
                                (apart / (stem + ".tsx")).string() + "' " + options;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return {readBytes(apart / (stem + ".png")), readBytes(apart / (stem + ".tsx"))};
  }

  std::chrono::steady_clock::time_point now{};
  WaitRecorder recorder{host};
  std::unique_ptr<LiveLink> link;
};

TEST_P(LiveLinkTest, TheUnnamedSetIsKeptAsUnnamedPngAndTsxFromTheStart) {
  startLinked();
  ASSERT_TRUE(fs::exists(linked("unnamed.png")));
  ASSERT_TRUE(fs::exists(linked("unnamed.tsx")));
  const sheets::Picture sheet = sheets::decodePng(readBytes(linked("unnamed.png")));
  EXPECT_EQ(sheet.width, 16u);
  EXPECT_EQ(sheet.height, 16u);
  EXPECT_EQ(sheets::recordedTileCount(sheet), 1);
}

TEST_P(LiveLinkTest, EachChangeOnTheScreenReachesTheSheet) {
  startLinked();
  const auto sheetPixel = [this](int x, int y) {
    const sheets::Picture sheet = sheets::decodePng(readBytes(linked("unnamed.png")));
    return sheet.pixels[static_cast<std::size_t>(y) * sheet.width + static_cast<std::size_t>(x)];
  };
  editor->state.leftColour = 9;
  paintCell(3, 2);
  EXPECT_EQ(sheetPixel(3, 2), 9) << "a stroke, with the tile still on the screen";
  press("+");
  editor->state.leftColour = 7;
  paintCell(0, 0);
  EXPECT_EQ(sheets::decodePng(readBytes(linked("unnamed.png"))).width, 32u) << "a second tile";
  EXPECT_EQ(sheetPixel(16, 0), 7);
  key("\x1A");  // Ctrl+Z
  run();
  EXPECT_EQ(sheetPixel(16, 0), 0) << "an undo";
  press("-");
  press("]");  // a turn of tile 1
  EXPECT_NE(sheetPixel(3, 2), 9) << "a transform";
  press("F");
  EXPECT_EQ(sheetPixel(0, 15), 7) << "a fill";
  const sheets::Colour8 before = sheets::decodePng(readBytes(linked("unnamed.png"))).palette[5];
  press("I");
  EXPECT_NE(sheets::decodePng(readBytes(linked("unnamed.png"))).palette[5], before) << "a palette change";
}

TEST_P(LiveLinkTest, TheFilesAreWhatToPngWritesOfTheSet) {
  struct Case {
    const char* name;
    LiveOptions live;
    std::string toPng;
  };
  for (const Case& c : {Case{"opaque", {}, ""}, Case{"colour 5 transparent", {5}, "--transparent 5"}}) {
    SCOPED_TRACE(c.name);
    restart();
    startLinked(c.live);
    paintAndNext(patternTile(1));
    paintAndNext(patternTile(2));
    pc->kit.mouseHide();
    setTile(patternTile(3));
    refreshGrid(*editor);
    pc->kit.mouseShow();
    saveAs("castle.tsf");
    const Written expected = convertedByToPng("castle.tsf", c.toPng);
    EXPECT_EQ(readBytes(linked("castle.png")), expected.sheet);
    EXPECT_EQ(readBytes(linked("castle.tsx")), expected.tileset);
  }
}

TEST_P(LiveLinkTest, ALoadMovesTheLinkToThatSetsFilesAndTheStoreKeepsTheSet) {
  writeBytes(file("castle.tsf"), tilesetBytes(2, {patternTile(1), patternTile(2)}));
  writeBytes(file("forest.tsf"), tilesetBytes(1, {patternTile(3)}));
  startLinked();
  loadFrom("castle.tsf");
  EXPECT_EQ(link->names().sheet, "castle.png");
  paintAndNext(patternTile(4));
  const Bytes castleSheet = readBytes(linked("castle.png"));
  EXPECT_EQ(sheets::decodePng(castleSheet).width, 32u);

  loadFrom("forest.tsf");
  EXPECT_EQ(link->names().sheet, "forest.png");
  EXPECT_TRUE(fs::exists(linked("forest.tsx")));
  EXPECT_EQ(readBytes(linked("castle.png")), castleSheet) << "the first set's files stay as they were";
  quit();
  EXPECT_EQ(readBytes(linked("forest.png")), convertedByToPng("forest.tsf").sheet);
}

TEST_P(LiveLinkTest, ALoadedSetsFilesCatchUpWithChangesFasterThanTheLinkWhenItGoesBack) {
  writeBytes(file("castle.tsf"), tilesetBytes(1, {patternTile(1)}));
  writeBytes(file("forest.tsf"), tilesetBytes(1, {patternTile(3)}));
  startLinked();
  loadFrom("castle.tsf");
  // A stroke, then "L" in the same burst: the link has not written the stroke when the set goes back.
  editor->state.leftColour = 9;
  strokeAt(2, 2);
  key("L");
  type("forest.tsf\r");
  run();
  EXPECT_EQ(readBytes(linked("castle.png")), convertedByToPng("castle.tsf").sheet);

  strokeAt(4, 4);
  key("Q");
  key(" ");
  run();
  link->finish();  // as the program does once the editor has ended
  EXPECT_EQ(readBytes(linked("forest.png")), convertedByToPng("forest.tsf").sheet);
  EXPECT_EQ(readBytes(linked("forest.tsx")), convertedByToPng("forest.tsf").tileset);
}

TEST_P(LiveLinkTest, AFileItDidNotWriteIsRefusedOnTheMessageLineAndEditingGoesOn) {
  struct Case {
    const char* name;
    const char* file;
    Bytes content;
  };
  const Bytes notes{'m', 'y', ' ', 'n', 'o', 't', 'e', 's'};
  for (const Case& c : {Case{"a sheet of another program", "castle.png", notes},
                        Case{"a tileset Tiled saved", "castle.tsx", notes}}) {
    SCOPED_TRACE(c.name);
    restart();
    writeBytes(file("castle.tsf"), tilesetBytes(1, {patternTile(1)}));
    writeBytes(linked(c.file), c.content);
    startLinked();
    key("L");
    type("castle.tsf\r");
    EXPECT_EQ(runScript(), Stop::AtWait) << "the message waits for a key";
    expectMessage(std::string("Live link off: ") + c.file + " was not made by Tessoly.", 15);
    press(" ");
    EXPECT_TRUE(link->off());
    EXPECT_EQ(readBytes(linked(c.file)), c.content);
    EXPECT_FALSE(fs::exists(linked("castle.png")) && std::string(c.file) != "castle.png") << "nor the other file";
    paintAndNext(patternTile(5));
    EXPECT_EQ(readBytes(linked(c.file)), c.content);
    EXPECT_EQ(editor->state.tileCount, 2) << "editing goes on";

    fs::rename(linked(c.file), file("mine"));
    loadFrom("castle.tsf");
    EXPECT_FALSE(link->off()) << "loading the set again, once the file is moved, links it";
    EXPECT_TRUE(fs::exists(linked("castle.png")) && fs::exists(linked("castle.tsx")));
  }
}

TEST_P(LiveLinkTest, TessolysOwnFilesAreTakenUpAndAChangedOneIsRefused) {
  writeBytes(file("castle.tsf"), tilesetBytes(1, {patternTile(1)}));
  writeBytes(linked("castle.png"), convertedByToPng("castle.tsf", "--transparent 3").sheet);
  writeBytes(linked("castle.tsx"), convertedByToPng("castle.tsf", "--transparent 3").tileset);
  startLinked();
  loadFrom("castle.tsf");
  paintAndNext(patternTile(2));
  EXPECT_FALSE(link->off()) << "a sheet and tileset as to-png wrote them are the link's to replace";
  EXPECT_EQ(sheets::decodePng(readBytes(linked("castle.png"))).width, 32u);

  const Bytes edited{'<', '?', 'x', 'm', 'l', '>'};
  writeBytes(linked("castle.tsx"), edited);  // saved by Tiled meanwhile
  key("+");
  EXPECT_EQ(runScript(), Stop::AtWait);
  expectMessage("Live link off: castle.tsx was not made by Tessoly.", 15);
  press(" ");
  EXPECT_EQ(readBytes(linked("castle.tsx")), edited);
}

TEST_P(LiveLinkTest, AFileChangedWhileAPairWaitsForTheWriterIsRefusedAndKept) {
  startLinked();
  link->holdWriter();
  now += 1s;
  press("+");  // a pair with a new tileset waits
  const Bytes edited{'<', '?', 'x', 'm', 'l', '>'};
  writeBytes(file("unnamed.tsx"), edited);  // saved by Tiled meanwhile
  now += 1s;
  key("+");
  EXPECT_EQ(runScript(), Stop::AtWait);
  expectMessage("Live link off: unnamed.tsx was not made by Tessoly.", 15);
  press(" ");
  EXPECT_EQ(readBytes(linked("unnamed.tsx")), edited);
}

TEST_P(LiveLinkTest, ASetNamedLikeItsSheetIsNotWrittenOver) {
  const Bytes set = tilesetBytes(1, {patternTile(1)});
  writeBytes(linked("castle.png"), set);
  startLinked();
  key("L");
  type("castle.png\r");
  EXPECT_EQ(runScript(), Stop::AtWait);
  expectMessage("Live link off: castle.png is the set itself.", 15);
  press(" ");
  quit();
  EXPECT_EQ(readBytes(linked("castle.png")), set);
}

TEST_P(LiveLinkTest, ChangesWaitForTheRestOfTheirBurstThenTheLinkBlocksUntilInput) {
  startLinked();
  EXPECT_EQ(recorder.idleWaits, (std::vector<std::optional<std::chrono::milliseconds>>{std::nullopt}))
      << "the first look is at once; then no timer runs";
  recorder.idleWaits.clear();
  now += 30ms;
  paintCell(1, 1);
  ASSERT_FALSE(recorder.idleWaits.empty());
  EXPECT_EQ(recorder.idleWaits.front(), 70ms) << "not sooner than 100 ms after the last write";
  EXPECT_EQ(recorder.idleWaits.back(), std::nullopt) << "after the write the link waits for input alone";

  // A large set is written once its changes pause.
  recorder.idleWaits.clear();
  editor->state.tileCount = LiveLink::kLargeSetTiles + 1;
  now += 1s;
  paintCell(2, 2);
  EXPECT_EQ(recorder.idleWaits.front(), LiveLink::kLargeSetPause);
}

// A new tile and a burst of strokes, handed over while the writer is held, so that each pair
// waits and replaces the last: however the link comes to rest, the files end whole and hold it all.
TEST_P(LiveLinkTest, AfterABurstTheFilesAreWholeAndCurrentHoweverTheLinkComesToRest) {
  struct Case {
    const char* name;
    void (*rest)(std::unique_ptr<LiveLink>& link);
  };
  for (const Case& c : {Case{"settled", [](auto& link) { link->settle(); }},
                        Case{"finished, as the program ends", [](auto& link) { link->finish(); }},
                        Case{"destroyed with a pair waiting", [](auto& link) { link.reset(); }}}) {
    SCOPED_TRACE(c.name);
    restart();
    startLinked();
    link->holdWriter();
    now += LiveLink::kShortestLag;
    press("+");  // the tileset changes once, in the first pair; the strokes change only the sheet
    constexpr int kStrokes = 12;
    for (int i = 0; i < kStrokes; ++i) {
      editor->state.leftColour = static_cast<std::int16_t>(i + 1);
      now += LiveLink::kShortestLag;
      paintCell(i, i);
    }
    c.rest(link);
    const sheets::Picture sheet = sheets::decodePng(readBytes(file("unnamed.png")));
    EXPECT_EQ(sheets::recordedTileCount(sheet), 2);
    for (int i = 0; i < kStrokes; ++i)
      EXPECT_EQ(sheet.pixels[static_cast<std::size_t>(i) * sheet.width + 16 + i], i + 1) << i;
    const Bytes tileset = readBytes(file("unnamed.tsx"));
    EXPECT_NE(std::string(tileset.begin(), tileset.end()).find("tilecount=\"2\""), std::string::npos);
    for (const auto& entry : fs::directory_iterator(folder->path()))
      EXPECT_FALSE(isScratchFileName(entry.path().filename().string())) << "a scratch file left: " << entry.path();
  }
}

TEST_P(LiveLinkTest, AFailedWriteIsSaidOnTheMessageLineAtTheNextIdleWaitAndTheLinkStops) {
  struct Case {
    const char* name;
    const char* change;  // a key that changes the set
    int failingWrite;    // the sheet is written first, then the tileset when it changed
    const char* message;
  };
  for (const Case& c : {Case{"the sheet", "I", 1, "Live link off: unnamed.png: Disk full"},
                        Case{"the tileset", "+", 2, "Live link off: unnamed.tsx: Disk full"}}) {
    SCOPED_TRACE(c.name);
    restart();
    startLinked();
    const Bytes sheetBefore = readBytes(linked("unnamed.png"));
    link->writerFiles().injectFault(FileSystem::Operation::Write, c.failingWrite, "Disk full");
    now += 1s;
    key(c.change);
    const Stop afterChange = runScript();  // inline, the failure is said at once; on the thread, at the next idle wait
    link->settle();
    now += 1s;
    host.move(300, 100);  // input that changes nothing brings the next idle wait
    const Stop afterMove = runScript();
    EXPECT_TRUE(afterChange == Stop::AtWait || afterMove == Stop::AtWait) << "the message waits for a key";
    expectMessage(c.message, 15);
    EXPECT_TRUE(link->off());
    if (c.failingWrite == 1) {
      EXPECT_EQ(readBytes(linked("unnamed.png")), sheetBefore) << "the old sheet stays whole";
    }
    press(" ");
    const Bytes sheetAfter = readBytes(linked("unnamed.png"));
    paintCell(5, 5);
    EXPECT_EQ(readBytes(linked("unnamed.png")), sheetAfter) << "nothing more is written";
    link->writerFiles().clearFaults();
  }
}

INSTANTIATE_TEST_SUITE_P(Writing, LiveLinkTest,
                         ::testing::Values(LiveWriter::Mode::OwnThread, LiveWriter::Mode::Inline),
                         [](const ::testing::TestParamInfo<LiveWriter::Mode>& info) {
                           return info.param == LiveWriter::Mode::OwnThread ? "OnItsThread" : "Inline";
                         });

}  // namespace
}  // namespace tessoly::testing
