// The shipped start-up palette: alt.pal is what make_palette makes, in the palette file layout, and
// the colours the screens use by number read as they are meant to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "palette_design.h"
#include "tool_files.h"

namespace tessoly::tools {
namespace {

// TESSOLY_DATA_DIR is supplied by the build.
const std::string kPalettePath = std::string(TESSOLY_DATA_DIR) + "/alt.pal";

// Decodes the file by its layout (red, green, blue of entry n at 6n, 6n + 2, 6n + 4, little-endian),
// independently of the generator.
std::array<Rgb, 256> shippedPalette() {
  const std::vector<std::uint8_t> bytes = readFileBytes(kPalettePath);
  std::array<Rgb, 256> palette{};
  // A missing or short file gives an all-black palette, so the entry checks fail instead of
  // reading past the end; the byte-level test reports the size itself.
  if (bytes.size() < 1536) return palette;
  // Each value is two bytes, low byte first; for example 0x2A then 0x00 gives 42.
  auto value = [&](std::size_t offset) { return bytes[offset] | bytes[offset + 1] << 8; };
  for (std::size_t n = 0; n < 256; ++n) palette[n] = Rgb{value(6 * n), value(6 * n + 2), value(6 * n + 4)};
  return palette;
}

// Brightness as the eye sees it, on the 0-63 scale of the components.
double luminance(const Rgb& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

TEST(PaletteData, ShippedFileIsWhatTheGeneratorMakes) {
  // The whole file is compared byte for byte with the generator's encoding of the start-up
  // palette, so any edit to either side shows here.
  EXPECT_EQ(readFileBytes(kPalettePath), encodePaletteFile(startupPalette()))
      << "regenerate with: make_palette data/alt.pal";
}

TEST(PaletteData, FileHolds256EntriesOfSixBitValues) {
  const std::vector<std::uint8_t> bytes = readFileBytes(kPalettePath);
  // 1536 is 256 entries of three components at two bytes each; ASSERT stops the test here so the
  // loop below never indexes past a short file.
  ASSERT_EQ(bytes.size(), 1536u);
  // Even offsets hold low bytes, which must be at most 63 (six bits); odd offsets hold high bytes,
  // which must be zero.
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    EXPECT_LE(bytes[i], 63) << "value at byte " << i;
    EXPECT_EQ(bytes[i + 1], 0) << "high byte at byte " << i + 1;
  }
}

TEST(PaletteData, FirstSixteenAreTheTextModeColours) {
  const std::array<Rgb, 16> expected = {{{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                         {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                         {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                         {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}}};
  const auto palette = shippedPalette();
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(palette[i], expected[i]) << "entry " << i;
}

TEST(PaletteData, GreysRiseFromBlackToWhiteAndPromptsReadOnBlack) {
  const auto palette = shippedPalette();
  EXPECT_EQ(palette[kGreyFirst], (Rgb{0, 0, 0}));
  EXPECT_EQ(palette[kGreyLast], (Rgb{63, 63, 63}));
  // Equal components make r alone enough to check the strict rise from one entry to the next.
  for (int n = kGreyFirst; n <= kGreyLast; ++n) {
    const Rgb& c = palette[static_cast<std::size_t>(n)];
    EXPECT_TRUE(c.r == c.g && c.g == c.b) << "entry " << n << " is not grey";
    if (n > kGreyFirst) {
      EXPECT_GT(c.r, palette[static_cast<std::size_t>(n - 1)].r) << "entry " << n;
    }
  }
  // Each of these four fixed entries must reach a luminance of at least 40 on the 0-63 scale.
  for (int n : {26, 28, 29, 31}) EXPECT_GE(luminance(palette[static_cast<std::size_t>(n)]), 40.0) << "entry " << n;
}

TEST(PaletteData, ReadoutColoursAreClearRedGreenAndBlue) {
  enum Channel { kRed, kGreen, kBlue };
  const struct {
    int entry;
    Channel channel;
  } cases[] = {{kLabelRed, kRed}, {kLabelGreen, kGreen}, {kNumberGreen, kGreen}, {kLabelBlue, kBlue}};
  const auto palette = shippedPalette();
  for (const auto& c : cases) {
    const Rgb& colour = palette[static_cast<std::size_t>(c.entry)];
    const std::array<int, 3> v = {colour.r, colour.g, colour.b};
    // Channel's values 0, 1, 2 index v in r, g, b order.
    const int main = v[c.channel];
    EXPECT_GE(main, 50) << "entry " << c.entry << " is too dark to read on black";
    for (int other = 0; other < 3; ++other) {
      if (other != c.channel) {
        // The main component must exceed each of the other two by at least 25; for example {63,
        // 20, 10} passes as red with margins of 43 and 53.
        EXPECT_GE(main - v[static_cast<std::size_t>(other)], 25) << "entry " << c.entry;
      }
    }
  }
}

TEST(PaletteData, HelpTextReadsOnTheMagentaPageAndTheCursorIsBright) {
  const auto palette = shippedPalette();
  // The help text must be at least 25 luminance units brighter than the magenta background.
  EXPECT_GE(luminance(palette[kHelpText]) - luminance(palette[kMagentaBackground]), 25.0);
  const Rgb& cursor = palette[kCursorColour];
  EXPECT_GE(luminance(cursor), 40.0);
  // One component must reach the top of the scale.
  EXPECT_EQ(std::max({cursor.r, cursor.g, cursor.b}), 63);
  // Distinct from white too, so that it shows on light tiles.
  EXPECT_GE(std::max({cursor.r, cursor.g, cursor.b}) - std::min({cursor.r, cursor.g, cursor.b}), 40);
}

TEST(PaletteData, RampsRunFromDarkToLight) {
  const auto palette = shippedPalette();
  // Entries 64 to 255 form twelve blocks of sixteen, starting at 64, 80, …, 240; each entry must
  // be brighter than the one before it within its block, and the boundaries between blocks are not
  // compared.
  for (int first = 64; first < 256; first += 16) {
    for (int n = first + 1; n < first + 16; ++n) {
      EXPECT_GT(luminance(palette[static_cast<std::size_t>(n)]), luminance(palette[static_cast<std::size_t>(n - 1)]))
          << "entry " << n;
    }
  }
}

}  // namespace
}  // namespace tessoly::tools
