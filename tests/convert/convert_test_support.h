#pragma once
// Helpers for the converter's tests: palette files built byte by byte,
// PNG files written and read with libpng directly (not with the converter's own PNG code), and
// the built program run as a process.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "convert/text_palettes.h"
#include "state/editor.h"
#include "support/temp_folder.h"
#include "support/tile_sets.h"

namespace tessoly::convert_testing {

using Bytes = std::vector<std::uint8_t>;
using convert::Palette;

using tessoly::testing::patternTile;
using tessoly::testing::readBytes;
using tessoly::testing::readText;
using tessoly::testing::TempFolder;
using tessoly::testing::tilesetBytes;
using tessoly::testing::writeBytes;
using Rgb = std::array<std::uint8_t, 3>;

std::filesystem::path shippedPalettePath();

// A 1536-byte palette file of these values, and a palette using every 6-bit value.
Bytes paletteFile(const std::vector<std::int16_t>& values);
Palette rampPalette();
// A palette of 256 different colours, and one of greys where entry n is n / 4, so that an
// indexed grey sheet (colour n at index n) keeps its indices.
Palette distinctPalette();
Palette greyPalette();
Bytes paletteFileOf(const Palette& palette);

struct PngText {
  std::string keyword, text;
};
struct PngRecipe {
  std::uint32_t width = 16, height = 16;
  int colourType = 3;  // indexed
  int bitDepth = 8;
  bool interlaced = false;
  int compression = 1;
  Bytes samples;                      // one byte a sample, row after row (filled with 0 when empty)
  std::vector<PngText> texts;
  std::vector<std::array<std::uint8_t, 3>> palette;  // of an indexed PNG; empty: a grey ramp
  Bytes paletteAlpha;                                // tRNS of an indexed PNG
};
// Writes a PNG with libpng; an indexed one without a palette of its own gets a grey ramp of
// 2^depth colours (colour n at index n).
void writePng(const std::filesystem::path& path, const PngRecipe& recipe);

struct ReadBack {
  std::uint32_t width = 0, height = 0;
  int colourType = 0, bitDepth = 0;
  std::vector<std::array<std::uint8_t, 3>> palette;
  Bytes pixels;  // one index a pixel
  Bytes paletteAlpha;  // tRNS
  std::vector<PngText> texts;
};
ReadBack readPng(const std::filesystem::path& path);

struct RunResult {
  int status = -1;
  std::string out, err;
};
// Runs tessoly-convert in `folder` with the arguments; `shellPrefix` goes before it in the shell
// command (for limits).
RunResult runProgram(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                     const std::string& shellPrefix = {});

}  // namespace tessoly::convert_testing
