// Palette files: loading ("O"), saving ("P") and the start-up palette.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "formats/shipped_palette.h"
#include "palette/key_screens.h"
#include "support/as_nobody.h"

namespace tessoly::testing {
namespace {

namespace fs = std::filesystem;
using Entry = VgaDac::Entry;

const char kShortFileMessage[] = "This isn't a valid palette file, sucka.";
const char kMissingFileMessage[] = "That file doesn't exist.";
const char kNoNameMessage[] = "No file name entered or the file doesn't exist sucka.";

// The value that a test file holds for component c of entry n: a different one for most places.
std::int16_t fileValue(int n, int c) { return static_cast<std::int16_t>((n + 21 * c + 1) % 64); }

// A palette file cut (or padded with 0xEE) to `length` bytes.
std::vector<std::uint8_t> paletteFile(std::size_t length) {
  std::vector<std::uint8_t> bytes(std::max<std::size_t>(length, 1536), 0xEE);
  for (int n = 0; n < 256; ++n)
    for (int c = 0; c < 3; ++c) {
      const auto value = static_cast<std::uint16_t>(fileValue(n, c));
      bytes[6 * n + 2 * c] = static_cast<std::uint8_t>(value & 0xFF);
      bytes[6 * n + 2 * c + 1] = static_cast<std::uint8_t>(value >> 8);
    }
  bytes.resize(length);
  return bytes;
}

// The palette's bytes as a saved file holds them.
std::vector<std::uint8_t> bytesOf(const VgaDac::Entries& entries) {
  std::vector<std::uint8_t> bytes;
  for (const Entry& entry : entries)
    for (std::uint8_t component : entry) {
      bytes.push_back(component);
      bytes.push_back(0);
    }
  return bytes;
}

// Every entry a different colour from what the start-up palette and the test files hold.
void paintPalette(Pc& pc) {
  for (int i = 0; i < 256; ++i)
    pc.dac.setEntry(i, {static_cast<std::uint8_t>(63 - i % 64), static_cast<std::uint8_t>(i % 7),
                        static_cast<std::uint8_t>(i / 5)});
}

class PaletteFilesTest : public KeyScreensTest {
 protected:
  void SetUp() override {
    KeyScreensTest::SetUp();
    start();
  }

  void load(const std::string& answer, int keysAfter = 0) { command("O", answer, keysAfter); }
  void save(const std::string& answer, int keysAfter = 0) { command("P", answer, keysAfter); }

  // The command's key, the typed answer with Enter, then `keysAfter` keys for its key waits.
  // A command that waits for more keys than given fails the test.
  void command(const std::string& commandKey, const std::string& answer, int keysAfter) {
    key(commandKey);
    type(answer + "\r");
    for (int i = 0; i < keysAfter; ++i) key(" ");
    run();
  }

  std::set<std::string> folderNames() const {
    std::set<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(folder->path()))
      if (item.path().filename() != "default.cur")  // the side record, which follows every change
        names.insert(fs::relative(item.path(), folder->path()).string());
    return names;
  }
};

struct LoadCase {
  const char* name;
  std::size_t length;
  int messages;
};
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class PaletteLoadTest : public PaletteFilesTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PaletteLoadTest, LoadsWhatTheFileHoldsAndMissingValuesAreBlack) {
  const LoadCase& c = GetParam();
  writeBytes(file("p.pal"), paletteFile(c.length));
  paintPalette(*pc);

  load("p.pal", c.messages);

  for (int n = 0; n < 256; ++n)
    for (int component = 0; component < 3; ++component) {
      // A value cut after its first byte keeps that byte, which is all of these values.
      const bool inFile = 6u * n + 2u * component + 1u <= c.length;
      EXPECT_EQ(paletteEntry(n)[component], inFile ? fileValue(n, component) : 0) << "entry " << n << "/" << component;
    }
  EXPECT_EQ(timesShown(kShortFileMessage, 29), c.messages);
  EXPECT_FALSE(showsMessage(pc->screen.pixels(), kShortFileMessage, 29)) << "the status line is drawn again";
  EXPECT_EQ(readBytes(file("p.pal")), paletteFile(c.length)) << "loading changes no file";
}

INSTANTIATE_TEST_SUITE_P(Lengths, PaletteLoadTest,
                         ::testing::Values(LoadCase{"Exact", 1536, 0}, LoadCase{"Longer", 1537, 0},
                                           LoadCase{"MuchLonger", 4000, 0}, LoadCase{"LastEntryMissing", 1530, 1},
                                           LoadCase{"ThousandBytes", 1000, 1}, LoadCase{"OneByte", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteFilesTest, ThousandByteFileEndsInsideEntry166) {
  writeBytes(file("p.pal"), paletteFile(1000));
  load("p.pal", 1);
  EXPECT_EQ(paletteEntry(165), (Entry{38, 59, 16}));
  EXPECT_EQ(paletteEntry(166), (Entry{39, 60, 0}));
  EXPECT_EQ(paletteEntry(167), (Entry{0, 0, 0}));
  EXPECT_EQ(paletteEntry(255), (Entry{0, 0, 0}));
}

TEST_F(PaletteFilesTest, OnlyTheLowSixBitsOfTheLowByteReachTheHardware) {
  std::vector<std::uint8_t> bytes = paletteFile(1536);
  const auto put = [&](int n, int c, std::uint16_t value) {
    bytes[6 * n + 2 * c] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[6 * n + 2 * c + 1] = static_cast<std::uint8_t>(value >> 8);
  };
  put(7, 0, 65);      // 1
  put(7, 1, 0x0141);  // low byte 65: 1
  put(7, 2, 0xFFFF);  // -1: 63
  put(8, 0, 0x7F05);  // 5
  writeBytes(file("p.pal"), bytes);

  load("p.pal");

  EXPECT_EQ(paletteEntry(7), (Entry{1, 1, 63}));
  EXPECT_EQ(paletteEntry(8)[0], 5);
}

TEST_F(PaletteFilesTest, SavedPaletteLoadsBackExactly) {
  paintPalette(*pc);
  const VgaDac::Entries saved = pc->dac.entries();

  save("mine.pal");
  EXPECT_EQ(readBytes(file("mine.pal")), bytesOf(saved));

  press("I");
  ASSERT_NE(pc->dac.entries(), saved);
  load("mine.pal");
  EXPECT_EQ(pc->dac.entries(), saved);
}

TEST_F(PaletteFilesTest, SavingOverALongerFileKeepsItsTail) {
  std::vector<std::uint8_t> old(2000);
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i * 31 + 7);
  writeBytes(file("big.pal"), old);
  const std::set<std::string> names = folderNames();
  paintPalette(*pc);

  save("big.pal");

  const std::vector<std::uint8_t> bytes = readBytes(file("big.pal"));
  ASSERT_EQ(bytes.size(), 2000u);
  const std::vector<std::uint8_t> expectedHead = bytesOf(pc->dac.entries());
  EXPECT_TRUE(std::equal(expectedHead.begin(), expectedHead.end(), bytes.begin()));
  EXPECT_TRUE(std::equal(old.begin() + 1536, old.end(), bytes.begin() + 1536)) << "the last 464 bytes stay";
  EXPECT_EQ(folderNames(), names) << "no temporary file is left";
}

TEST_F(PaletteFilesTest, SaveTakesThePaletteBeforeAskingAndTheNameAsTyped) {
  paintPalette(*pc);
  const VgaDac::Entries before = pc->dac.entries();
  save("Mixed.Pal");
  EXPECT_EQ(readBytes(file("Mixed.Pal")), bytesOf(before));
  EXPECT_EQ(pc->dac.entries(), before);
}

// Saving uses the name as typed; loading puts ".\" in front of it, so a name from the root of the
// file system is saved there but looked for under the current folder.
TEST_F(PaletteFilesTest, LoadLooksUnderTheCurrentFolderWhereSaveTakesTheNameAsItIs) {
  const fs::path elsewhere = folder->path() / "elsewhere";
  fs::create_directory(elsewhere);
  const std::string absoluteName = (elsewhere / "abs.pal").string();
  ASSERT_EQ(absoluteName.front(), '/');

  paintPalette(*pc);
  const VgaDac::Entries painted = pc->dac.entries();
  save(absoluteName);
  EXPECT_EQ(readBytes(elsewhere / "abs.pal"), bytesOf(painted));

  // The same answer when loading names a file below the current folder.
  const fs::path mirrored = folder->path() / fs::path(absoluteName).relative_path();
  fs::create_directories(mirrored.parent_path());
  writeBytes(mirrored, paletteFile(1536));
  load(absoluteName);
  EXPECT_EQ(paletteEntry(100), (Entry{37, 58, 15}));
}

TEST_F(PaletteFilesTest, LoadOfAMissingNameLeavesNoFileBehind) {
  paintPalette(*pc);
  const VgaDac::Entries before = pc->dac.entries();
  const std::set<std::string> names = folderNames();

  load("nothere.pal", 1);

  EXPECT_EQ(timesShown(kMissingFileMessage, 31), 1);
  EXPECT_TRUE(showsMessage(pc->screen.pixels(), kMissingFileMessage, 31)) << "the message stays after the key";
  EXPECT_EQ(pc->dac.entries(), before);
  EXPECT_EQ(folderNames(), names);
}

TEST_F(PaletteFilesTest, LoadOfAnEmptyFileKeepsTheFile) {
  writeBytes(file("empty.pal"), {});
  paintPalette(*pc);
  const VgaDac::Entries before = pc->dac.entries();

  load("empty.pal", 1);

  EXPECT_EQ(timesShown(kMissingFileMessage, 31), 1);
  EXPECT_EQ(pc->dac.entries(), before);
  ASSERT_TRUE(fs::exists(file("empty.pal")));
  EXPECT_EQ(fs::file_size(file("empty.pal")), 0u);
}

TEST_F(PaletteFilesTest, EmptyAnswersShowTheErrorAndTouchNothing) {
  paintPalette(*pc);
  const VgaDac::Entries before = pc->dac.entries();
  const std::set<std::string> names = folderNames();

  load("", 1);
  save("", 1);

  EXPECT_EQ(timesShown(kNoNameMessage, 15), 2);
  EXPECT_EQ(pc->dac.entries(), before);
  EXPECT_EQ(folderNames(), names);
}

// A failing file operation is reported by the command table's guard and the editor goes on; the
// palette and the files stay as they were.
TEST_F(PaletteFilesTest, SaveIntoAMissingFolderWritesNothing) {
  const std::set<std::string> names = folderNames();
  save("nofolder\\p.pal", 1);
  EXPECT_EQ(folderNames(), names);
  EXPECT_FALSE(ended);
}

TEST_F(PaletteFilesTest, LoadFromAMissingFolderChangesNothing) {
  paintPalette(*pc);
  const VgaDac::Entries before = pc->dac.entries();
  const std::set<std::string> names = folderNames();
  load("nofolder\\p.pal", 1);
  EXPECT_EQ(pc->dac.entries(), before);
  EXPECT_EQ(folderNames(), names);
}

struct SaveFault {
  const char* name;
  FileSystem::Operation operation;
  int nth;
};
void PrintTo(const SaveFault& c, std::ostream* out) { *out << c.name; }

class PaletteSaveFaultTest : public PaletteFilesTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(PaletteSaveFaultTest, AFailedSaveLeavesTheOldFileAsItWas) {
  std::vector<std::uint8_t> old(2000);
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i * 13 + 1);
  writeBytes(file("old.pal"), old);
  const std::set<std::string> names = folderNames();
  paintPalette(*pc);

  pc->files.injectFault(GetParam().operation, GetParam().nth, "Disk full");
  save("old.pal", 1);
  pc->files.clearFaults();

  EXPECT_EQ(readBytes(file("old.pal")), old);
  EXPECT_EQ(folderNames(), names) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PaletteSaveFaultTest,
    ::testing::Values(SaveFault{"FirstWrite", FileSystem::Operation::Write, 1},
                      SaveFault{"SecondWrite", FileSystem::Operation::Write, 2},
                      SaveFault{"Flush", FileSystem::Operation::Flush, 1},
                      SaveFault{"Rename", FileSystem::Operation::Rename, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteFilesTest, AFailedReadLeavesThePaletteAsItWas) {
  writeBytes(file("p.pal"), paletteFile(1536));
  paintPalette(*pc);
  const VgaDac::Entries before = pc->dac.entries();

  pc->files.injectFault(FileSystem::Operation::Read, 1, "Device I/O error");  // the table's read
  load("p.pal", 1);
  pc->files.clearFaults();

  EXPECT_EQ(pc->dac.entries(), before);
}

// The start-up palette is read without any check and without a word.
class StartupPaletteTest : public EditorTest {};

TEST_F(StartupPaletteTest, AShortStartupFileLoadsSilently) {
  writeBytes(file("alt.pal"), paletteFile(1000));
  start();  // a key wait here would find no key and throw
  EXPECT_EQ(paletteEntry(166), (Entry{39, 60, 0}));
  EXPECT_EQ(paletteEntry(200), (Entry{0, 0, 0}));
}

// Without an alt.pal the start says so and shows the shipped colours; no empty alt.pal is left
// to make every later start black.
TEST_F(StartupPaletteTest, AMissingStartupFileGivesTheShippedPalette) {
  fs::remove(file("alt.pal"));
  start();
  EXPECT_EQ(runScript(), Stop::AtWait) << "the start waits for a key after its note";
  for (int i = 0; i < 256; ++i) EXPECT_EQ(paletteEntry(i), shippedPalette()[i]) << "entry " << i;
  EXPECT_FALSE(fs::exists(file("alt.pal")));
}

// The start-up palette is only read: an ordinary user starts with one that is read-only.
TEST_F(StartupPaletteTest, AReadOnlyStartupFileLoads) {
  writeBytes(file("alt.pal"), paletteFile(1536));
  for (const auto& entry : fs::directory_iterator(folder->path()))
    giveToNobody(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
  giveToNobody(file("alt.pal"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  giveToNobody(folder->path(), fs::perms::owner_all);
  EXPECT_EQ(runAsNobody([&] {
              try {
                start();
              } catch (const std::exception& error) {
                return std::string(error.what());
              }
              const Entry entry = paletteEntry(166);
              return entry == Entry{39, 60, 17} ? std::string("loaded")
                                               : "entry 166 is " + std::to_string(entry[0]) + "," +
                                                     std::to_string(entry[1]) + "," + std::to_string(entry[2]);
            }),
            "loaded");
}

TEST_F(StartupPaletteTest, ValuesBeyondSixBitsAreCutAtStartUp) {
  std::vector<std::uint8_t> bytes = paletteFile(1536);
  bytes[0] = 65;
  bytes[1] = 1;
  writeBytes(file("alt.pal"), bytes);
  start();
  EXPECT_EQ(paletteEntry(0)[0], 1);
}

}  // namespace
}  // namespace tessoly::testing
