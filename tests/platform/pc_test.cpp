/*
 * Tests how a Pc drives its host: the calls to pump, present and wait that pollKey, waitKey and
 * idle make, the text-mode switch, and that the Pc's kit works on the Pc's own screen, palette,
 * mouse and folder. The scripted host feeds at most one key per pump and records every call by
 * name, so each test compares the call list with the expected order.
 */
#include "platform/pc.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "formats/pcx.h"
#include "platform/keys.h"
#include "support/temp_folder.h"

namespace tessoly {
namespace {

// A host whose pumps deliver a scripted key (or nothing) each, and which records its calls.
class ScriptedHost : public Host {
 public:
  std::deque<std::optional<std::string>> pumps;
  std::vector<std::string> calls;

  void pump(Pc& pc) override {
    calls.push_back("pump");
    // Once the script is used up, a pump delivers nothing.
    if (pumps.empty()) return;
    if (pumps.front()) pc.keyboard.push(*pumps.front());
    pumps.pop_front();
  }
  void wait(Pc&, WaitReason reason) override {
    calls.push_back(reason == WaitReason::Idle ? "wait idle" : "wait command");
    if (pumps.empty()) throw QuitRequested{};  // nothing more will come
  }
  void present(const Pc&) override { calls.push_back("present"); }
};

using Calls = std::vector<std::string>;

TEST(Pc, PollingPumpsTheHostBeforeTakingAKey) {
  ScriptedHost host;
  Pc pc(host);
  host.pumps = {std::string("a"), std::nullopt};
  // Each poll pumps exactly once; a pump that brings no key gives the empty string.
  EXPECT_EQ(pc.pollKey(), "a");
  EXPECT_EQ(pc.pollKey(), "");
  EXPECT_EQ(host.calls, (Calls{"pump", "pump"}));
}

TEST(Pc, WaitingForAKeyShowsTheFrameAndBlocksBetweenPolls) {
  ScriptedHost host;
  Pc pc(host);
  host.pumps = {std::nullopt, std::nullopt, keys::F1};
  EXPECT_EQ(pc.waitKey(), keys::F1);
  // Each poll that finds no key is followed by a present and a command wait, and the loop ends on
  // the pump that brings F1.
  EXPECT_EQ(host.calls, (Calls{"pump", "present", "wait command", "pump", "present", "wait command", "pump"}));
  EXPECT_TRUE(pc.keyboard.empty());
}

TEST(Pc, IdleReturnsAtOnceWhileKeysAreBuffered) {
  ScriptedHost host;
  Pc pc(host);
  host.pumps = {std::nullopt};
  pc.keyboard.push("x");
  // With a key buffered, idle returns without calling the host at all.
  pc.idle();
  EXPECT_TRUE(host.calls.empty());
  pc.keyboard.clear();
  pc.idle();
  // With the buffer empty, idle presents the frame and then waits as idle.
  EXPECT_EQ(host.calls, (Calls{"present", "wait idle"}));
}

TEST(Pc, TheTextModeClearsTheTextScreen) {
  ScriptedHost host;
  Pc pc(host);
  pc.setGraphicsMode();
  pc.textScreen.writeLine("left over");
  // The switch must clear the line written while in graphics mode.
  pc.setTextMode();
  EXPECT_EQ(pc.displayMode, DisplayMode::Text);
  EXPECT_EQ(pc.textScreen.rowText(0), std::string(80, ' '));
}

TEST(Pc, TheKitWorksOnThePcsOwnScreenPaletteMouseAndFolder) {
  testing::TempFolder folder;
  ScriptedHost host;
  Pc pc(host, folder.path());
  EXPECT_EQ(pc.files.folder(), folder.path());
  pc.kit.drawPoint(1, 9, 3, 4);
  EXPECT_EQ(pc.screen.get(3, 4), 9);
  pc.dac.setEntry(9, {63, 0, 0});
  EXPECT_EQ(pc.kit.writePcxRegion(0, 0, 15, 15, "t.pcx"), 1);
  std::vector<std::uint8_t> pixels(256, 0);
  // Pixel (3, 4) of the 16x16 region is at index 4 * 16 + 3 = 67.
  pixels[16 * 4 + 3] = 9;
  // Corners (0, 0) and (15, 15) are both included, so the file holds a 16x16 image.
  EXPECT_EQ(testing::readBytes(folder / "t.pcx"), encodePcx(16, 16, pixels, pc.dac.entries()));
  pc.kit.detectMouse();
  pc.kit.mouseEnter();
  pc.mouse.hardwareMove(10, 20);
  std::int16_t x = 0, y = 0, buttons = 0;
  pc.kit.mouseStatus(x, y, buttons);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
}

}  // namespace
}  // namespace tessoly
