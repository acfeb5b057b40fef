// runFileCommand: a file failure becomes a message and the editor goes on.
#include <gtest/gtest.h>

#include "app/file_commands.h"
#include "store/store_fixture.h"

namespace tessoly::testing {
namespace {

class FileCommandTest : public StoreTest {};

void failWithDiskFull() { throw DosError("Disk full", "x.tsf"); }

// Hiding the pointer first lets the cursor checks below show that runFileCommand puts it back
// itself.
TEST_F(FileCommandTest, AFileFailureIsShownInColourFifteenAndWaitsForAKey) {
  start();
  pc->kit.mouseHide();
  // With no key scripted, the message's key wait has nothing to take and throws ScriptExhausted,
  // so the throw is how the test sees the wait.
  EXPECT_THROW(runFileCommand(*editor, failWithDiskFull), ScriptExhausted) << "the message waits for a key";
  expectMessage("Disk full", 15);
  EXPECT_TRUE(pc->kit.cursorShown()) << "the pointer is back while the message waits";
}

TEST_F(FileCommandTest, AfterTheKeyTheStatusLineIsBackAndTheCommandReportsItsFailure) {
  start();
  const Bytes clean = messageLine();
  pc->kit.mouseHide();
  // The one scripted key ends the wait, so runFileCommand returns and its false result can be
  // checked.
  host.key("x");
  EXPECT_FALSE(runFileCommand(*editor, failWithDiskFull));
  EXPECT_EQ(messageLine(), clean);
  EXPECT_TRUE(pc->kit.cursorShown());
  EXPECT_TRUE(host.scriptEmpty()) << "exactly one key was taken";
  EXPECT_TRUE(pc->keyboard.empty());
}

TEST_F(FileCommandTest, ACommandThatSucceedsReportsSuccessAndWaitsForNothing) {
  start();
  bool ran = false;
  EXPECT_TRUE(runFileCommand(*editor, [&] { ran = true; }));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(pc->kit.cursorShown());
}

TEST_F(FileCommandTest, TheEndOfTheProgramIsNeverCaught) {
  start();
  // Both are let through unchanged rather than turned into a message.
  EXPECT_THROW(runFileCommand(*editor, [] { throw QuitRequested{}; }), QuitRequested);
  EXPECT_THROW(runFileCommand(*editor, [] { throw ProgramEnded{}; }), ProgramEnded);
}

}  // namespace
}  // namespace tessoly::testing
