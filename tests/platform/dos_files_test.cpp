/*
 * Exercises FileSystem, which resolves program file names against a root folder, and DosFile, the
 * handle opened through it, by checking their effects on a fresh temporary folder. DosFile reads
 * and writes signed 16-bit values low byte first, treats bytes past the end as zero and sets eof
 * only after a short read. Failures surface as DosError, carrying a fixed message and the name the
 * program passed in. FileSystem::injectFault makes the nth later operation of one kind fail with a
 * given message, so tests can check that a failed save leaves the old file in place.
 */
#include "files/dos_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

#include "files/errors.h"
#include "support/temp_folder.h"

namespace tessoly {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
using Bytes = std::vector<std::uint8_t>;

// Each test gets its own folder and a FileSystem rooted in it, so files written by one test never
// reach another.
class DosFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Members are built in declaration order, so folder exists before its path is handed to files;
  // swapping the two lines would read an unbuilt folder.
  FileSystem files{folder.path()};
};

// Runs `action` and returns the DosError message it raised, or "" when it raised none.
std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DosError& error) {
    return error.what();
  }
  // Exceptions other than DosError are not caught here, so they fail the test instead of turning
  // into a message.
  return "";
}

TEST_F(DosFileTest, OpeningCreatesAMissingFileEmptyAndNeverShortensAnExistingOne) {
  { DosFile file(files, "new.tsf"); EXPECT_EQ(file.length(), 0); }
  EXPECT_TRUE(std::filesystem::exists(folder / "new.tsf"));

  writeBytes(folder / "old.tsf", {1, 2, 3, 4, 5});
  {
    DosFile file(files, "old.tsf");
    EXPECT_EQ(file.length(), 5);
    EXPECT_EQ(file.position(), 0);
  }
  EXPECT_EQ(readBytes(folder / "old.tsf"), (Bytes{1, 2, 3, 4, 5}));
}

TEST_F(DosFileTest, ReadOnlyOpeningCreatesNothingReadsAndRefusesToWrite) {
  EXPECT_EQ(messageOf([&] { DosFile file(files, "missing.tsf", DosFile::Access::ReadOnly); }), "File not found");
  // The failed read-only open must not have created the file, as the default open does.
  EXPECT_FALSE(std::filesystem::exists(folder / "missing.tsf"));

  writeBytes(folder / "set.tsf", {0x34, 0x12});
  DosFile file(files, "set.tsf", DosFile::Access::ReadOnly);
  // 0x34 then 0x12 reads as 0x1234: the first byte is the low one.
  EXPECT_EQ(file.readInt16(), 0x1234);
  file.seek(0);
  EXPECT_EQ(messageOf([&] { file.writeInt16(7); }), "Permission denied");
  EXPECT_EQ(readBytes(folder / "set.tsf"), (Bytes{0x34, 0x12}));
}

TEST_F(DosFileTest, ValuesAreSignedLittleEndianPairs) {
  {
    DosFile file(files, "v.dat");
    file.writeInt16(0x1234);
    file.writeInt16(-2);
    file.writeInt16(255);
    EXPECT_EQ(file.position(), 6);
  }
  // -2 is stored in two's complement as 0xFE 0xFF, and 255 as 0xFF 0x00, each pair low byte first.
  EXPECT_EQ(readBytes(folder / "v.dat"), (Bytes{0x34, 0x12, 0xFE, 0xFF, 0xFF, 0x00}));
  DosFile file(files, "v.dat");
  EXPECT_EQ(file.readInt16(), 0x1234);
  EXPECT_EQ(file.readInt16(), -2);
  EXPECT_EQ(file.readInt16(), 255);
}

TEST_F(DosFileTest, ReadingPastTheEndGivesZeroBytesAndSetsEofOnlyAfterAShortRead) {
  // Three bytes: a full value, then one lone byte. The reads below move the position from 0 to 2
  // to 3, where it stays.
  writeBytes(folder / "cut.dat", {0x34, 0x12, 0xAB});
  DosFile file(files, "cut.dat");
  EXPECT_EQ(file.readInt16(), 0x1234);
  EXPECT_FALSE(file.eof()) << "a read that ends exactly at the end is not short";
  EXPECT_EQ(file.readInt16(), 0x00AB) << "a value cut after one byte keeps it as its low byte";
  EXPECT_TRUE(file.eof());
  EXPECT_EQ(file.position(), 3) << "the position moves by the bytes actually read";
  EXPECT_EQ(file.readInt16(), 0);
  EXPECT_TRUE(file.eof());
  EXPECT_EQ(file.position(), 3);

  file.seek(1);
  // From position 1 only two bytes remain; the other two requested come back as zeros.
  EXPECT_EQ(file.readBytes(4), (Bytes{0x12, 0xAB, 0, 0}));
}

TEST_F(DosFileTest, AFileReadToItsExactEndNeverReportsEof) {
  writeBytes(folder / "even.dat", {1, 0, 2, 0});
  DosFile file(files, "even.dat");
  file.readInt16();
  file.readInt16();
  // Two full values end exactly at the end, so no read was short.
  EXPECT_FALSE(file.eof());
}

TEST_F(DosFileTest, WritingPastTheEndExtendsTheFile) {
  writeBytes(folder / "grow.dat", {9});
  {
    DosFile file(files, "grow.dat");
    file.seek(515);
    file.writeInt16(0x0102);
    // Seeking past the one-byte file and writing two bytes at 515 gives 515 + 2 = 517.
    EXPECT_EQ(file.length(), 517);
    EXPECT_EQ(file.position(), 517);
  }
  const Bytes bytes = readBytes(folder / "grow.dat");
  ASSERT_EQ(bytes.size(), 517u);
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(bytes[515], 2);
  EXPECT_EQ(bytes[516], 1);
}

TEST_F(DosFileTest, BackslashesSeparateFolders) {
  std::filesystem::create_directory(folder / "sub");
  { DosFile file(files, "sub\\tiles.tsf"); file.writeInt16(7); }
  // The backslash in the name selected the sub folder on the host.
  EXPECT_EQ(readBytes(folder / "sub" / "tiles.tsf"), (Bytes{7, 0}));

  { DosFile file(files, ".\\default.tsf"); file.writeInt16(5); }
  DosFile same(files, "./default.tsf");
  // A forward slash names the same file as the backslash spelling above.
  EXPECT_EQ(same.readInt16(), 5);
  EXPECT_TRUE(files.exists(".\\default.tsf"));
  // hostPath turns every backslash into a folder step under the root.
  EXPECT_EQ(files.hostPath("a\\b\\c.pal"), folder.path() / "a/b/c.pal");
}

TEST_F(DosFileTest, RemoveRenameAndReplace) {
  writeBytes(folder / "a.tsf", {1});
  writeBytes(folder / "b.tsf", {2});

  files.rename("a.tsf", "c.tsf");
  EXPECT_FALSE(files.exists("a.tsf"));
  EXPECT_EQ(readBytes(folder / "c.tsf"), (Bytes{1}));

  // Unlike rename, which fails onto an existing name, replace overwrites b.tsf with the content of
  // c.tsf.
  files.replace("c.tsf", "b.tsf");
  EXPECT_FALSE(files.exists("c.tsf"));
  EXPECT_EQ(readBytes(folder / "b.tsf"), (Bytes{1}));

  files.remove("b.tsf");
  EXPECT_TRUE(folder.names().empty());
}

TEST_F(DosFileTest, FailuresCarryTheRuntimesMessages) {
  writeBytes(folder / "a.tsf", {1});
  writeBytes(folder / "b.tsf", {2});
  std::filesystem::create_directory(folder / "sub");
  struct Case {
    const char* what;
    std::function<void(FileSystem&)> action;
    const char* message;
  };
  // Each case names an action, the call that fails and the exact message its DosError must carry.
  // A name used as a folder, or a missing folder on the way, gives Path not found, while a missing
  // final name gives File not found.
  const Case cases[] = {
      {"delete a missing file", [](FileSystem& f) { f.remove("none.tsf"); }, "File not found"},
      {"delete in a missing folder", [](FileSystem& f) { f.remove("nowhere\\x.tsf"); }, "Path not found"},
      {"open in a missing folder", [](FileSystem& f) { DosFile file(f, "nowhere\\x.tsf"); }, "Path not found"},
      {"open below a file", [](FileSystem& f) { DosFile file(f, "a.tsf\\x.tsf"); }, "Path not found"},
      {"open an empty name", [](FileSystem& f) { DosFile file(f, ""); }, "Bad file name"},
      {"open a folder", [](FileSystem& f) { DosFile file(f, "sub"); }, "Permission denied"},
      {"open a name too long", [](FileSystem& f) { DosFile file(f, std::string(300, 'n')); }, "Bad file name"},
      {"rename onto an existing name", [](FileSystem& f) { f.rename("a.tsf", "b.tsf"); }, "File already exists"},
      {"rename a missing file", [](FileSystem& f) { f.rename("none.tsf", "c.tsf"); }, "File not found"},
      {"rename into a missing folder", [](FileSystem& f) { f.rename("a.tsf", "nowhere\\c.tsf"); },
       "Path not found"},
      {"replace a missing file", [](FileSystem& f) { f.replace("none.tsf", "b.tsf"); }, "File not found"},
      {"read a missing whole file", [](FileSystem& f) { f.readWholeFile("fontdata.dat"); }, "File not found"},
      {"write atomically into a missing folder",
       [](FileSystem& f) { f.writeFileAtomically("nowhere\\x.pcx", {1}); }, "Path not found"},
      {"write atomically an empty name", [](FileSystem& f) { f.writeFileAtomically("", {1}); }, "Bad file name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(messageOf([&] { c.action(files); }), c.message) << c.what;
  }
  // None of the failures touched the existing files or left anything behind.
  EXPECT_EQ(readBytes(folder / "a.tsf"), (Bytes{1}));
  EXPECT_EQ(readBytes(folder / "b.tsf"), (Bytes{2}));
  EXPECT_EQ(folder.names().size(), 3u);
}

TEST(DosMessages, ErrnoValuesMapToTheRuntimesMessages) {
  struct Case {
    int error;
    bool folderMissing;
    const char* message;
  };
  // In this table only ENOENT is checked with folderMissing set, where it turns File not found
  // into Path not found.
  const Case cases[] = {
      {ENOENT, false, "File not found"}, {ENOENT, true, "Path not found"},
      {ENOTDIR, false, "Path not found"}, {EACCES, false, "Permission denied"},
      {EPERM, false, "Permission denied"}, {EROFS, false, "Permission denied"},
      {EISDIR, false, "Permission denied"}, {ENOSPC, false, "Disk full"},
      {EDQUOT, false, "Disk full"}, {EEXIST, false, "File already exists"},
      {EXDEV, false, "Rename across disks"}, {ENAMETOOLONG, false, "Bad file name"},
      {EINVAL, false, "Bad file name"}, {EIO, false, "Device I/O error"},
      {EBADF, false, "Device I/O error"},
  };
  for (const Case& c : cases) EXPECT_EQ(dosMessageForErrno(c.error, c.folderMissing), c.message) << c.error;
}

TEST_F(DosFileTest, AWriteThatFindsTheDiskFullSaysSo) {
  // Writes to /dev/full fail with ENOSPC; hosts without that device skip the test.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no full device here";
  DosFile file(files, "/dev/full");
  // The error must appear at writeInt16 itself, not later when the file closes.
  EXPECT_EQ(messageOf([&] { file.writeInt16(1); }), "Disk full");
}

TEST_F(DosFileTest, ReadWholeFileGivesEveryByte) {
  Bytes content;
  // i * 7 truncated to a byte gives 10000 varied bytes, so a dropped or repeated stretch would
  // change the result.
  for (int i = 0; i < 10000; ++i) content.push_back(static_cast<std::uint8_t>(i * 7));
  writeBytes(folder / "fontdata.dat", content);
  EXPECT_EQ(files.readWholeFile(".\\fontdata.dat"), content);
}

TEST_F(DosFileTest, WriteFileAtomicallyCreatesOrReplacesTheWholeFile) {
  files.writeFileAtomically("tile.pcx", {1, 2, 3});
  EXPECT_EQ(readBytes(folder / "tile.pcx"), (Bytes{1, 2, 3}));
  writeBytes(folder / "long.pcx", Bytes(100, 9));
  files.writeFileAtomically("long.pcx", {4});
  // Replacing a 100-byte file with one byte leaves no tail of the old content.
  EXPECT_EQ(readBytes(folder / "long.pcx"), (Bytes{4}));
  EXPECT_EQ(folder.names().size(), 2u) << "no temporary file is left behind";
}

TEST_F(DosFileTest, AFailedAtomicWriteLeavesTheOldFileAndNoTemporaryFile) {
  // The loop runs once failing the first write and once the first flush of the save; each pass
  // rewrites tile.pcx first.
  for (auto operation : {FileSystem::Operation::Write, FileSystem::Operation::Flush}) {
    writeBytes(folder / "tile.pcx", {7, 7});
    files.injectFault(operation, 1, "Disk full");
    EXPECT_EQ(messageOf([&] { files.writeFileAtomically("tile.pcx", Bytes(929, 1)); }), "Disk full");
    EXPECT_EQ(readBytes(folder / "tile.pcx"), (Bytes{7, 7}));
    // Even after the failure, no temporary file remains beside tile.pcx.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"tile.pcx"});
  }
}

// Every save (tile set, palette, export) writes through a temporary file; the file it replaces
// keeps the permissions its owner gave it.
TEST_F(DosFileTest, AFileWrittenThroughATemporaryKeepsItsPermissions) {
  namespace fs = std::filesystem;
  const fs::perms mine = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  writeBytes(folder / "my.pal", Bytes(1536, 1));
  fs::permissions(folder / "my.pal", mine);
  // writeFileThrough hands the callback a DosFile to fill, and what it wrote ends up at my.pal.
  files.writeFileThrough("my.pal", [](DosFile& file) { file.writeBytes(Bytes(1536, 2)); });
  EXPECT_EQ(readBytes(folder / "my.pal"), Bytes(1536, 2));
  // The replaced file carries the permissions set on the old one, not the defaults of a new file.
  EXPECT_EQ(fs::status(folder / "my.pal").permissions(), mine);
}

TEST_F(DosFileTest, AnInjectedFaultFiresOnTheNthOperationOfItsKindOnly) {
  using Operation = FileSystem::Operation;
  writeBytes(folder / "data.dat", Bytes(64, 1));
  // The handle is opened before any fault is injected, so its own open counts toward no case.
  auto file = std::make_unique<DosFile>(files, "data.dat");
  struct Case {
    Operation operation;
    std::function<void(int)> act;  // the i-th operation of the kind, each one valid on its own
  };
  const Case cases[] = {
      {Operation::Open, [&](int) { DosFile other(files, "data.dat"); }},
      {Operation::Read, [&](int) { file->readInt16(); }},
      {Operation::Read, [&](int) { file->readBytes(3); }},
      {Operation::Read, [&](int) { files.readWholeFile("data.dat"); }},
      {Operation::Write, [&](int) { file->writeInt16(1); }},
      {Operation::Write, [&](int) { file->writeBytes({1, 2}); }},
      {Operation::Flush, [&](int) { file->flush(); }},
      {Operation::Remove,
       [&](int i) {
         // Each call gets a name unique to its round and step, so every remove acts on a fresh
         // file.
         writeBytes(folder / ("r" + std::to_string(i)), {});
         files.remove("r" + std::to_string(i));
       }},
      {Operation::Rename,
       [&](int i) {
         writeBytes(folder / ("n" + std::to_string(i)), {});
         files.rename("n" + std::to_string(i), "m" + std::to_string(i));
       }},
      {Operation::Rename,
       [&](int i) {
         writeBytes(folder / ("p" + std::to_string(i)), {});
         // All calls replace onto the same q, so from the second call on the target already
         // exists, which replace allows.
         files.replace("p" + std::to_string(i), "q");
       }},
  };
  int round = 0;
  for (const Case& c : cases) {
    ++round;
    // Counting starts at injection: the third operation of this kind fails and later ones succeed.
    files.injectFault(c.operation, 3, "Device I/O error");
    std::vector<std::string> messages;
    // Round 1, step 1 passes 101, so names stay distinct across rounds.
    for (int i = 1; i <= 4; ++i) messages.push_back(messageOf([&] { c.act(100 * round + i); }));
    EXPECT_EQ(messages, (std::vector<std::string>{"", "", "Device I/O error", ""})) << "case " << round;
  }

  files.injectFault(Operation::Write, 1, "Disk full");
  files.clearFaults();
  // clearFaults dropped the pending write fault before it fired.
  EXPECT_EQ(messageOf([&] { file->writeInt16(1); }), "");
}

TEST_F(DosFileTest, AnInjectedFaultOnOneKindLeavesTheOthersAlone) {
  files.injectFault(FileSystem::Operation::Remove, 1, "Permission denied");
  DosFile file(files, "x.dat");
  file.writeInt16(3);
  file.seek(0);
  EXPECT_EQ(file.readInt16(), 3);
  file.close();
  // The Remove fault let the open, write, seek, read and close pass, firing only on the remove.
  EXPECT_EQ(messageOf([&] { files.remove("x.dat"); }), "Permission denied");
  EXPECT_TRUE(files.exists("x.dat"));
}

}  // namespace
}  // namespace tessoly

namespace tessoly {
namespace {

TEST(DosErrorNames, AFailureNamesTheFileAsTheProgramGaveIt) {
  testing::TempFolder folder;
  FileSystem files(folder.path());
  testing::writeBytes(folder / "a.tsf", {1});
  testing::writeBytes(folder / "b.tsf", {2});
  DosFile open(files, "a.tsf");
  // The first write after this fails, so open.writeInt16 below raises a Disk full error naming
  // a.tsf.
  files.injectFault(FileSystem::Operation::Write, 1, "Disk full");
  struct Case {
    std::function<void()> action;
    const char* fileName;
  };
  const Case cases[] = {
      {[&] { files.remove("none\\x.tsf"); }, "none\\x.tsf"},
      {[&] { files.rename("a.tsf", "b.tsf"); }, "b.tsf"},
      {[&] { files.rename("gone.tsf", "c.tsf"); }, "gone.tsf"},
      {[&] { open.writeInt16(1); }, "a.tsf"},
      {[&] { files.readWholeFile(".\\fontdata.dat"); }, ".\\fontdata.dat"},
  };
  for (const Case& c : cases) {
    try {
      c.action();
      ADD_FAILURE() << "no failure for " << c.fileName;
    } catch (const DosError& error) {
      EXPECT_EQ(error.fileName(), c.fileName);
    }
  }
}

}  // namespace
}  // namespace tessoly
