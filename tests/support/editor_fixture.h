#pragma once
// The harness for editor tests: a fresh folder holding the shipped data files, a headless PC and an
// editor, and helpers to drive it as a user does and to look at what it shows and writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "platform/pc.h"
#include "state/editor.h"
#include "support/temp_folder.h"

namespace tessoly::testing {

// The shipped data folder of the source tree.
std::filesystem::path dataDir();

class EditorTest : public ::testing::Test {
 public:
  // Where a run of the script stopped.
  enum class Stop {
    Idle,           // the script was used up while the main loop waited for input
    AtWait,         // a command waited for a key the script did not hold; what it drew is shown
    Ended,          // the program ended (after "Q" and the closing key)
    QuitRequested,  // a host quit request reached the loop
  };

 protected:
  void SetUp() override;
  void TearDown() override;

  // What runEditor does before its loop: startUp, drawScreen, the cursor shown.
  void start();
  // Runs main loop passes until the script is used up and says where that left the program.
  // The end and a quit request are recorded in `ended` and `quitRequested`.
  Stop runScript();
  // Runs a script that holds every key its commands wait for: a wait fails the test.
  void run() {
    if (runScript() == Stop::AtWait) ADD_FAILURE() << "a command waited for input that the script did not hold";
  }
  // Queues input without running.
  void key(const std::string& key) { host.key(key); }
  void type(const std::string& text) { host.type(text); }
  // Queues a key and runs.
  void press(const std::string& key) {
    host.key(key);
    run();
  }
  // Queues the text (each character its own key) and runs.
  void typeAndRun(const std::string& text) {
    host.type(text);
    run();
  }
  // Moves the pointer and runs one pass there.
  void moveMouse(int x, int y);
  // Holds the buttons for `passes` passes at the current place, then lets go, and runs.
  void holdButtons(int mask, int passes = 1);
  // Moves to (x, y), clicks there with `mask`, lets go and moves the pointer out of the way.
  void click(int x, int y, int mask = 1);

  std::uint8_t pixel(int x, int y) const { return pc->screen.get(x, y); }
  // The true-size tile as screen memory holds it (element 16v + u).
  TileBuffer tile() const;
  // Makes `tile` the tile being edited, as a painting would: its record and the true-size tile in
  // screen memory (the low 8 bits of each value); rebuilds nothing.
  void setTile(const TileBuffer& tile);
  VgaDac::Entry paletteEntry(int index) const { return pc->dac.entry(index); }
  std::filesystem::path file(const std::string& name) const { return folder->path() / name; }
  // Saves the screen as a PNG under the build folder's test-screens/, for looking at a failure.
  void saveScreen(const std::string& name) const;

  std::unique_ptr<TempFolder> folder;
  HeadlessHost host;
  std::unique_ptr<Pc> pc;
  std::unique_ptr<Editor> editor;
  bool ended = false;          // the program ended after "Q" and the closing key
  bool quitRequested = false;  // a host quit request reached the loop
};

// For the failure messages of checks on where a run stopped.
std::ostream& operator<<(std::ostream& out, EditorTest::Stop stop);

}  // namespace tessoly::testing
