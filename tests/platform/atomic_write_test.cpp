// A whole-file write as a user meets it: read-only files, folders the user may not write, symbolic
// links, the editor's reserved work file, and the scratch files of a write that was killed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/atomic_write.h"
#include "files/dos_files.h"
#include "files/errors.h"
#include "support/temp_folder.h"
#include "support/as_nobody.h"

namespace tessoly {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
using testing::giveToNobody;
using testing::runAsNobody;
using Bytes = std::vector<std::uint8_t>;

const Bytes kOld{1, 2, 3, 4, 5, 6, 7, 8};
const Bytes kNew{9, 9, 9};

// Writes `bytes` to `name` and returns "ok" or the DosError's message.
std::string writeResult(FileSystem& files, const std::string& name, const Bytes& bytes) {
  try {
    files.writeFileAtomically(name, bytes);
  } catch (const DosError& error) {
    return std::string(error.what()) + (error.fileName() == name ? "" : " (naming " + error.fileName() + ")");
  }
  return "ok";
}

// The scratch files of this program left in a folder.
std::vector<std::string> scratchFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (isScratchFileName(entry.path().filename().string())) names.push_back(entry.path().filename().string());
  return names;
}

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadWrite = kReadOnly | fs::perms::owner_write;
constexpr fs::perms kFolderReadOnly = fs::perms::owner_read | fs::perms::owner_exec;
constexpr fs::perms kFolderWritable = fs::perms::owner_all;

class AtomicWriteTest : public ::testing::Test {
 protected:
  TempFolder folder;
  FileSystem files{folder.path()};
};

struct OrdinaryUserCase {
  const char* label;
  fs::perms folderMode;
  bool fileThere;
  fs::perms fileMode;
  const char* result;
  bool fileHoldsNew;  // the file holds the new bytes afterwards; otherwise it is as it was
};

class AsAnOrdinaryUser : public AtomicWriteTest, public ::testing::WithParamInterface<OrdinaryUserCase> {};

TEST_P(AsAnOrdinaryUser, AWriteNeedsTheFilesPermissionNotOnlyTheFolders) {
  const OrdinaryUserCase& c = GetParam();
  const fs::path shared = folder / "shared";
  fs::create_directory(shared);
  giveToNobody(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  if (c.fileThere) {
    writeBytes(shared / "out.pcx", kOld);
    giveToNobody(shared / "out.pcx", c.fileMode);
  }
  giveToNobody(shared, c.folderMode);

  FileSystem sharedFiles(shared);
  EXPECT_EQ(runAsNobody([&] { return writeResult(sharedFiles, "out.pcx", kNew); }), c.result);
  if (c.fileThere) {
    EXPECT_EQ(readBytes(shared / "out.pcx"), c.fileHoldsNew ? kNew : kOld);
  } else {
    EXPECT_FALSE(fs::exists(shared / "out.pcx"));
  }
  EXPECT_TRUE(scratchFiles(shared).empty());
}


INSTANTIATE_TEST_SUITE_P(
    Permissions, AsAnOrdinaryUser,
    ::testing::Values(
        // The folder would let a rename replace it, but the file itself is read-only.
        OrdinaryUserCase{"ReadOnlyFileInAWritableFolder", kFolderWritable, true, kReadOnly, "Permission denied", false},
        OrdinaryUserCase{"ReadOnlyFileInAReadOnlyFolder", kFolderReadOnly, true, kReadOnly, "Permission denied", false},
        // Only the folder is read-only: the file is written in place, shorter content and all.
        OrdinaryUserCase{"WritableFileInAReadOnlyFolder", kFolderReadOnly, true, kReadWrite, "ok", true},
        OrdinaryUserCase{"NewFileInAReadOnlyFolder", kFolderReadOnly, false, kReadWrite, "Permission denied", false},
        OrdinaryUserCase{"WritableFileInAWritableFolder", kFolderWritable, true, kReadWrite, "ok", true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AtomicWriteTest, ALinkIsFollowedAndKept) {
  fs::create_directory(folder / "sets");
  writeBytes(folder / "sets" / "real.pal", kOld);
  fs::create_symlink("sets/real.pal", folder / "link.pal");
  fs::create_symlink("link.pal", folder / "link2.pal");        // a link to a link
  fs::create_symlink("sets/new.pal", folder / "dangling.pal");  // a link to a file not made yet

  EXPECT_EQ(writeResult(files, "link2.pal", kNew), "ok");
  EXPECT_TRUE(fs::is_symlink(folder / "link.pal"));
  EXPECT_TRUE(fs::is_symlink(folder / "link2.pal"));
  EXPECT_EQ(readBytes(folder / "sets" / "real.pal"), kNew);

  EXPECT_EQ(writeResult(files, "dangling.pal", kNew), "ok");
  EXPECT_TRUE(fs::is_symlink(folder / "dangling.pal"));
  EXPECT_EQ(readBytes(folder / "sets" / "new.pal"), kNew);
  EXPECT_TRUE(scratchFiles(folder.path()).empty());
  EXPECT_TRUE(scratchFiles(folder / "sets").empty());
}

TEST_F(AtomicWriteTest, ALoopOfLinksIsAFailureThatChangesNothing) {
  fs::create_symlink("b.pal", folder / "a.pal");
  fs::create_symlink("a.pal", folder / "b.pal");
  EXPECT_EQ(writeResult(files, "a.pal", kNew), "Bad file name");
  EXPECT_TRUE(fs::is_symlink(folder / "a.pal"));
  EXPECT_TRUE(fs::is_symlink(folder / "b.pal"));
}

TEST_F(AtomicWriteTest, AReservedNameIsRefusedUnderEverySpellingAndThroughALink) {
  writeBytes(folder / "default.tsf", kOld);
  fs::create_directory(folder / "sub");
  fs::create_symlink("../default.tsf", folder / "sub" / "work-link.tsf");
  files.reserve({".\\default.tsf"});
  for (const std::string& name : std::vector<std::string>{"default.tsf", "./default.tsf", ".\\default.tsf",
                                                          "sub/../default.tsf", "sub\\work-link.tsf",
                                                          (folder / "default.tsf").string()}) {
    EXPECT_EQ(writeResult(files, name, kNew), "Permission denied") << name;
  }
  EXPECT_EQ(readBytes(folder / "default.tsf"), kOld);
  files.writeFileAtomically("default.tsf", kNew, FileSystem::Reserved::Allow);  // the owner's own write
  EXPECT_EQ(readBytes(folder / "default.tsf"), kNew);
}

// The note of a loaded set's name exists only while a set is loaded; spelled through its folder's
// own name or as a whole path it is refused all the same, and not created.
TEST_F(AtomicWriteTest, AReservedNameThatDoesNotExistIsRefusedUnderEverySpelling) {
  files.reserve({".\\default.nam"});
  const std::string folderName = folder.path().filename().string();
  for (const std::string& name :
       std::vector<std::string>{"../" + folderName + "/default.nam", (folder / "default.nam").string(),
                                "..\\" + folderName + "\\.\\default.nam"}) {
    EXPECT_EQ(writeResult(files, name, kNew), "Permission denied") << name;
  }
  EXPECT_FALSE(fs::exists(folder / "default.nam"));
}

// Only files are replaced: a named pipe or a device keeps its place, through a link too.
TEST_F(AtomicWriteTest, APipeOrADeviceIsNoFileToReplace) {
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0666), 0);
  fs::create_symlink("/dev/null", folder / "null.pcx");
  EXPECT_EQ(writeResult(files, "pipe", kNew), "Not a regular file");
  EXPECT_EQ(writeResult(files, "null.pcx", kNew), "Not a regular file");
  EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(scratchFiles(folder.path()).empty());
}

// A write in place (the folder may not be written, the file may) takes the whole new size before
// it touches the old content: a disk that fills up (here the file size limit, as ulimit -f sets
// it) fails the write and leaves the old file whole. An unusable TMPDIR does not stop it.
TEST_F(AtomicWriteTest, AWriteInPlaceFailsWholeOnAFullDisk) {
  const fs::path shared = folder / "shared";
  fs::create_directory(shared);
  giveToNobody(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  Bytes old(3000);
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i * 7);
  writeBytes(shared / "set.tsf", old);
  giveToNobody(shared / "set.tsf", kReadWrite);
  giveToNobody(shared, kFolderReadOnly);
  FileSystem sharedFiles(shared);
  const Bytes larger(20000, 0x5A);
  EXPECT_EQ(runAsNobody([&] {
              ::setenv("TMPDIR", "/nonexistent-folder", 1);
              ::signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{8192, 8192};
              ::setrlimit(RLIMIT_FSIZE, &limit);
              return writeResult(sharedFiles, "set.tsf", larger) + ", then " +
                     writeResult(sharedFiles, "set.tsf", kNew);
            }),
            "Disk full, then ok");
  EXPECT_EQ(readBytes(shared / "set.tsf"), kNew) << "the first write left the old file whole, the second replaced it";
}

TEST_F(AtomicWriteTest, TheNextWriteRemovesTheScratchFilesOfDeadProcessesOnly) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);  // a process that is gone
  const std::string dead = ".tessoly-" + std::to_string(child) + "-1.tmp";
  const std::string live = ".tessoly-" + std::to_string(::getppid()) + "-1.tmp";
  const std::string mine = ".tessoly-" + std::to_string(::getpid()) + "-999.tmp";
  for (const std::string& name : {dead, live, mine, std::string(".tessoly-notes.tmp")})
    writeBytes(folder / name, kOld);

  EXPECT_EQ(writeResult(files, "out.pal", kNew), "ok");
  EXPECT_FALSE(fs::exists(folder / dead));
  EXPECT_TRUE(fs::exists(folder / live)) << "another running copy is still writing it";
  EXPECT_TRUE(fs::exists(folder / mine));
  EXPECT_TRUE(fs::exists(folder / ".tessoly-notes.tmp")) << "not one of this program's names";
}

TEST(ScratchFileNames, OnlyThisProgramsPatternCounts) {
  EXPECT_TRUE(isScratchFileName(".tessoly-123-4.tmp"));
  for (const char* name : {".tessoly--4.tmp", ".tessoly-123-.tmp", ".tessoly-12a-4.tmp", "tessoly-123-4.tmp",
                           ".tessoly-123-4.tmp~", ".tessoly-123.tmp"})
    EXPECT_FALSE(isScratchFileName(name)) << name;
}

}  // namespace
}  // namespace tessoly
