// The headless host: one scripted event a pump, a used-up script ends a wait loudly, and the
// screen can be saved as a PNG (checked with a small reader of stored deflate blocks).
#include "host/headless/headless_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kit_font.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "support/temp_folder.h"

namespace tessoly {
namespace {

// Each test gets a headless host and a Pc that uses it, with "." as the Pc's folder.
class HeadlessHostTest : public ::testing::Test {
 protected:
  HeadlessHost host;
  Pc pc{host, "."};
};

TEST_F(HeadlessHostTest, EachPumpDeliversOneEvent) {
  // Events run in the order queued; type("b\r") queues two keys, so it takes two pumps.
  host.key("a");
  host.type("b\r");
  host.move(10, 20);
  host.buttons(3);
  host.tick();
  host.buttons(0);

  // The first pump delivers only "a", as the buffer is empty again after one take.
  host.pump(pc);
  EXPECT_EQ(pc.keyboard.take(), "a");
  EXPECT_TRUE(pc.keyboard.empty());
  host.pump(pc);
  host.pump(pc);
  EXPECT_EQ(pc.keyboard.take(), "b");
  EXPECT_EQ(pc.keyboard.take(), "\r");
  // The move event sets the position but not the buttons, which come with the next event.
  host.pump(pc);
  EXPECT_EQ(pc.mouse.x(), 10);
  EXPECT_EQ(pc.mouse.y(), 20);
  EXPECT_EQ(pc.mouse.buttons(), 0);
  host.pump(pc);
  EXPECT_EQ(pc.mouse.buttons(), 3);
  host.pump(pc);  // the tick changes nothing
  EXPECT_EQ(pc.mouse.buttons(), 3);
  EXPECT_TRUE(pc.keyboard.empty());
  host.pump(pc);
  EXPECT_EQ(pc.mouse.buttons(), 0);
  // Every queued event has been delivered, so the script reports empty.
  EXPECT_TRUE(host.scriptEmpty());
  host.pump(pc);  // nothing left: nothing happens
}

TEST_F(HeadlessHostTest, WaitsReturnWhileTheScriptHoldsInputAndThrowWhenItIsUsedUp) {
  host.tick();
  // A tick still in the script counts as input, so the wait returns.
  EXPECT_NO_THROW(host.wait(pc, WaitReason::Command));
  // Consumes the tick, leaving the script used up for the waits below.
  host.pump(pc);
  try {
    host.wait(pc, WaitReason::Idle);
    ADD_FAILURE() << "no ScriptExhausted at idle";
  } catch (const ScriptExhausted& e) {
    EXPECT_TRUE(e.atIdle);
  }
  try {
    host.wait(pc, WaitReason::Command);
    ADD_FAILURE() << "no ScriptExhausted in a command";
  } catch (const ScriptExhausted& e) {
    EXPECT_FALSE(e.atIdle);
  }
}

TEST_F(HeadlessHostTest, QuitThrowsWhenItsTurnComes) {
  host.key("x");
  host.quit();
  // Delivers "x"; the next pump reaches the quit and throws QuitRequested.
  host.pump(pc);
  EXPECT_THROW(host.pump(pc), QuitRequested);
  // The key delivered before the quit stays buffered.
  EXPECT_EQ(pc.keyboard.take(), "x");
}

TEST_F(HeadlessHostTest, CountsPresents) {
  host.present(pc);
  // Both presents are counted: the one made on the host and the one made through the Pc.
  pc.present();
  EXPECT_EQ(host.presents(), 2u);
}

// --- PNG ---

std::uint32_t bigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Reads four bytes at the offset, most significant first, as PNG stores its integers.
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Only the PNG fields these tests check, taken from IHDR and the inflated IDAT data.
struct Png {
  std::uint32_t width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  std::vector<std::uint8_t> raw;  // the inflated rows, each led by its filter byte
};

// Reads the chunks and inflates IDAT, which may only hold stored blocks.
Png readPng(const std::string& path) {
  const std::vector<std::uint8_t> b = testing::readBytes(path);
  Png png;
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || !std::equal(signature.begin(), signature.end(), b.begin())) {
    ADD_FAILURE() << "no PNG signature";
    return png;
  }
  std::vector<std::uint8_t> idat;
  // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, so at least 12 bytes;
  // the CRC is not checked.
  for (std::size_t at = 8; at + 12 <= b.size();) {
    const std::uint32_t length = bigEndian32(b, at);
    const std::string type(b.begin() + static_cast<std::ptrdiff_t>(at + 4), b.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const std::size_t data = at + 8;
    if (type == "IHDR") {
      png.width = bigEndian32(b, data);
      png.height = bigEndian32(b, data + 4);
      png.bitDepth = b[data + 8];
      png.colourType = b[data + 9];
    } else if (type == "IDAT") {
      idat.insert(idat.end(), b.begin() + static_cast<std::ptrdiff_t>(data),
                  b.begin() + static_cast<std::ptrdiff_t>(data + length));
    }
    // Skips the data and the CRC to reach the next chunk.
    at = data + length + 4;
  }
  for (std::size_t at = 2; at + 5 <= idat.size();) {  // after the zlib header
    // Bits 1 and 2 of a deflate block header give its type, and 0 means stored; bit 0 marks the
    // last block.
    EXPECT_EQ(idat[at] & 6, 0) << "not a stored block";
    const bool last = idat[at] & 1;
    // A stored block's length follows its header byte as two little-endian bytes, then two bytes
    // of its complement, so the data starts five bytes in; the complement is not checked.
    const std::size_t length = idat[at + 1] | (idat[at + 2] << 8);
    png.raw.insert(png.raw.end(), idat.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   idat.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
    at += 5 + length;
    // Stops at the last block, so the zlib checksum after it is never read.
    if (last) break;
  }
  return png;
}

std::uint32_t rgbAt(const Png& png, int x, int y) {
  // Each row holds one filter byte and then 3 bytes per pixel; for (319, 199) at width 320 that is
  // 199 * 961 + 1 + 957 = 192197.
  const std::size_t at = static_cast<std::size_t>(y) * (1 + 3 * png.width) + 1 + 3 * x;
  return (std::uint32_t{png.raw[at]} << 16) | (std::uint32_t{png.raw[at + 1]} << 8) | png.raw[at + 2];
}

class ScreenPngTest : public HeadlessHostTest {
 protected:
  testing::TempFolder folder;
  // A fresh temporary folder per test, so each saved file starts new.
  std::string path = (folder.path() / "screen.png").string();
};

TEST_F(ScreenPngTest, GraphicsScreenThroughThePalette) {
  pc.setGraphicsMode();
  pc.dac.setEntry(7, {63, 32, 1});
  pc.screen.set(319, 199, 7);
  ASSERT_TRUE(saveScreenPng(pc, path));
  const Png png = readPng(path);
  EXPECT_EQ(png.width, 320u);
  EXPECT_EQ(png.height, 200u);
  EXPECT_EQ(png.bitDepth, 8);
  // PNG colour type 2 is RGB, here with 8 bits per channel.
  EXPECT_EQ(png.colourType, 2);
  // 200 rows, each 1 filter byte plus 960 colour bytes.
  ASSERT_EQ(png.raw.size(), 200u * (1 + 3 * 320));
  EXPECT_EQ(rgbAt(png, 319, 199), 0xFF8204u);  // 63 -> 255, 32 -> 130, 1 -> 4
  EXPECT_EQ(rgbAt(png, 0, 0), 0x000000u);
}

TEST_F(ScreenPngTest, TextScreenInTheTextColours) {
  pc.setTextMode();
  pc.textScreen.setColour(14, 1);
  pc.textScreen.writeLine("A");
  ASSERT_TRUE(saveScreenPng(pc, path));
  const Png png = readPng(path);
  // The text screen is drawn as 80 columns of 8-pixel cells and 25 rows of 16-pixel cells, which
  // gives 640x400.
  EXPECT_EQ(png.width, 640u);
  EXPECT_EQ(png.height, 400u);
  ASSERT_EQ(png.raw.size(), 400u * (1 + 3 * 640));
  // Every pixel of the first cell is yellow ink or blue paper, as the glyph says.
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      // Bit 7 of a glyph row is the cell's leftmost column.
      const bool ink = textGlyphRow('A', row) & (0x80 >> column);
      // Text colour 14 shows as yellow 0xFFFF55 and colour 1 as blue 0x0000AA.
      EXPECT_EQ(rgbAt(png, column, row), ink ? 0xFFFF55u : 0x0000AAu) << column << "," << row;
    }
  }
}

TEST_F(ScreenPngTest, AnUnwritablePathIsReported) {
  // A file that cannot be created makes saveScreenPng return false.
  EXPECT_FALSE(saveScreenPng(pc, "/nonexistent-folder/screen.png"));
}

}  // namespace
}  // namespace tessoly
