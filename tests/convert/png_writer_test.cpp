// The web page's plain PNG writer: libpng reads what it writes as the picture that the desktop's
// libpng writing gives, with palette alpha and texts, over more than one deflate block.
#include <gtest/gtest.h>

#include "sheets/png_image.h"
#include "sheets/png_writer.h"
#include "sheets/sheet_error.h"

namespace tessoly::sheets {
namespace {

struct Case {
  const char* name;
  std::uint32_t width, height;
  std::vector<std::uint8_t> alpha;
  std::vector<std::pair<std::string, std::string>> texts;
};

// Every case gets a full 256-entry palette and position-dependent pixels, the low byte of p * 31 +
// p / 97. The pixel count is formed in std::size_t.
Picture pictureOf(const Case& c) {
  Picture image;
  image.width = c.width;
  image.height = c.height;
  for (int i = 0; i < 256; ++i) {
    image.palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 3)});
  }
  image.pixels.resize(std::size_t{c.width} * c.height);
  for (std::size_t p = 0; p < image.pixels.size(); ++p) image.pixels[p] = static_cast<std::uint8_t>(p * 31 + p / 97);
  image.paletteAlpha = c.alpha;
  image.texts = c.texts;
  return image;
}

// Each case is encoded by both writers and read back by decodePng, and every field read must
// match. The sheet case's alpha list covers only the first three palette entries.
TEST(PlainPngWriter, LibpngReadsItAsTheDesktopWriting) {
  const std::vector<Case> cases = {
      {"one pixel", 1, 1, {}, {}},
      {"a sheet with its record", 48, 16, {255, 255, 0}, {{"Tessoly tiles", "3"}, {"Comment", "Tessoly tile sheet: 3 tiles, colour 2 transparent"}}},
      {"past one deflate block", 300, 300, {}, {{"Comment", "big"}}},
  };
  for (const Case& c : cases) {
    const Picture image = pictureOf(c);
    const Picture plain = decodePng(encodePlainIndexedPng(image));
    const Picture desktop = decodePng(encodeIndexedPng(image));
    EXPECT_EQ(plain.width, desktop.width) << c.name;
    EXPECT_EQ(plain.height, desktop.height) << c.name;
    EXPECT_TRUE(plain.indexed) << c.name;
    EXPECT_EQ(plain.pixels, desktop.pixels) << c.name;
    EXPECT_EQ(plain.palette, desktop.palette) << c.name;
    EXPECT_EQ(plain.paletteAlpha, desktop.paletteAlpha) << c.name;
    EXPECT_EQ(plain.texts, desktop.texts) << c.name;
  }
}

TEST(PlainPngWriter, RefusesWhatLibpngWritingRefuses) {
  // Each picture is broken in one way: marked not indexed, without a palette, or one pixel short
  // of width times height. Both encoders must throw SheetError for each.
  Picture rgb = pictureOf({"", 2, 2, {}, {}});
  rgb.indexed = false;
  Picture noPalette = pictureOf({"", 2, 2, {}, {}});
  noPalette.palette.clear();
  Picture shortPixels = pictureOf({"", 2, 2, {}, {}});
  shortPixels.pixels.pop_back();
  for (const Picture& image : {rgb, noPalette, shortPixels}) {
    EXPECT_THROW(encodePlainIndexedPng(image), SheetError);
    EXPECT_THROW(encodeIndexedPng(image), SheetError);
  }
}

}  // namespace
}  // namespace tessoly::sheets
