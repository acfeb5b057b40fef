// Where the commands that write a file ("S", "P", F1) and "L" may and may not act: read-only files,
// the editor's own work file, symbolic links and a set on another file system.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "store/store_fixture.h"
#include "support/as_nobody.h"

namespace tessoly::testing {
namespace {

namespace fs = std::filesystem;

struct WriteCommand {
  const char* label;
  std::string key;
  const char* failure;  // the message line after a refused write
  std::int16_t colour;
};

const WriteCommand kWriteCommands[] = {
    {"SaveSet", "S", "Permission denied", 15},
    {"SavePalette", "P", "Permission denied", 15},
    {"ExportPcx", keys::F1, "PCX Export failed.  Press any key.", 29},
};

class FileTargetTest : public StoreTest {
 protected:
  // Runs the command with `answer` up to its first key wait; true when the message line then
  // shows the command's failure. The wait's key is given.
  bool refuses(const WriteCommand& command, const std::string& answer) {
    key(command.key);
    type(answer + "\r");
    const bool waits = runScript() == Stop::AtWait;
    const bool shown = waits && messageLine() == messageLineOf(command.failure, command.colour);
    if (waits) press(" ");
    return shown;
  }
};

TEST_F(FileTargetTest, AFileTheUserMayNotWriteIsRefusedByEveryCommandThatWrites) {
  for (const WriteCommand& command : kWriteCommands) {
    SCOPED_TRACE(command.label);
    restart();
    paintAndNext(patternTile(1));
    const Bytes old{7, 7, 7};
    writeBytes(file("locked.out"), old);
    // An ordinary user owns the folder and the editor's files, but may only read locked.out: the
    // folder's permission alone would let a rename replace it.
    for (const auto& entry : fs::directory_iterator(folder->path()))
      giveToNobody(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
    giveToNobody(file("locked.out"), fs::perms::owner_read);
    giveToNobody(folder->path(), fs::perms::owner_all);

    EXPECT_EQ(runAsNobody([&] { return refuses(command, "locked.out") ? "refused" : "not refused"; }), "refused");
    EXPECT_EQ(readBytes(file("locked.out")), old);
  }
}

TEST_F(FileTargetTest, TheWorkFileIsNoTargetOfAnotherCommandUnderAnySpelling) {
  writeBytes(file("set.tsf"), tilesetBytes(2, {patternTile(1), patternTile(2)}));
  fs::create_directory(file("sub"));
  fs::create_symlink("../default.tsf", file("sub/work.tsf"));
  start();
  loadFrom("set.tsf");
  paintAndNext(patternTile(5));
  const Bytes work = readBytes(file("default.tsf"));

  const std::vector<std::string> spellings = {"default.tsf", ".\\default.tsf", "./sub/../default.tsf",
                                              "sub\\work.tsf", "default.nam"};
  for (const WriteCommand& command : kWriteCommands) {
    for (const std::string& name : spellings) {
      SCOPED_TRACE(std::string(command.label) + " to " + name);
      EXPECT_TRUE(refuses(command, name));
    }
  }
  EXPECT_EQ(readBytes(file("default.tsf")), work) << "only the store's own writes";
  EXPECT_TRUE(fs::is_symlink(file("sub/work.tsf")));
  quit();
  EXPECT_EQ(recordIn(readBytes(file("set.tsf")), 0), patternTile(5));
  EXPECT_EQ(recordIn(readBytes(file("set.tsf")), 1), patternTile(2));
}

TEST_F(FileTargetTest, ALoadedLinkLoadsAndHandsBackTheFileItPointsTo) {
  // A relative link in another folder: moved into this folder it would point at ./real.tsf.
  fs::create_directory(file("sets"));
  writeBytes(file("sets/real.tsf"), tilesetBytes(1, {patternTile(1)}));
  fs::create_symlink("real.tsf", file("sets/link.tsf"));
  const Bytes unrelated = tilesetBytes(1, {patternTile(9)});
  writeBytes(file("real.tsf"), unrelated);
  start();

  loadFrom("sets/link.tsf");
  EXPECT_EQ(tile(), patternTile(1));
  EXPECT_TRUE(fs::is_symlink(file("sets/link.tsf")));
  paintAndNext(patternTile(3));
  saveAs("sets/link.tsf");  // a save through the link writes the file it points to
  EXPECT_TRUE(fs::is_symlink(file("sets/link.tsf")));
  setTile(patternTile(4));
  quit();

  ASSERT_TRUE(fs::is_symlink(file("sets/link.tsf")));
  const Bytes back = readBytes(file("sets/real.tsf"));
  EXPECT_EQ(headerOf(back), 2);
  EXPECT_EQ(recordIn(back, 0), patternTile(3));
  EXPECT_EQ(recordIn(back, 1), patternTile(4));
  EXPECT_EQ(readBytes(file("real.tsf")), unrelated) << "the file the moved link would reach";
}

TEST_F(FileTargetTest, ALoadThatWouldRenameAcrossFileSystemsIsAMessageAndChangesNothing) {
  const fs::path elsewhere = "/dev/shm";
  struct stat here {}, there {};
  if (::stat(folder->path().c_str(), &here) != 0 || ::stat(elsewhere.c_str(), &there) != 0 ||
      here.st_dev == there.st_dev)
    GTEST_SKIP() << "no second file system at hand";
  const fs::path remote = elsewhere / ("tessoly-test-" + std::to_string(::getpid()) + ".tsf");
  const Bytes set = tilesetBytes(1, {patternTile(1)});
  writeBytes(remote, set);
  fs::create_symlink(remote, file("remote.tsf"));
  start();
  paintAndNext(patternTile(2));
  const Bytes work = readBytes(file("default.tsf"));

  key("L");
  type("remote.tsf\r");
  ASSERT_EQ(runScript(), Stop::AtWait);
  expectMessage("Rename across disks", 15);
  press(" ");
  EXPECT_EQ(readBytes(remote), set);
  EXPECT_TRUE(fs::is_symlink(file("remote.tsf")));
  EXPECT_EQ(editor->store.tilesetLoaded, 0);
  EXPECT_EQ(recordIn(readBytes(file("default.tsf")), 0), recordIn(work, 0)) << "the unnamed set is back in the work file";
  fs::remove(remote);
}

}  // namespace
}  // namespace tessoly::testing
