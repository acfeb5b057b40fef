#include "palette_design.h"

#include <initializer_list>

namespace tessoly::tools {
namespace {

struct Anchor {
  int position;  // within the run, 0 first
  Rgb colour;
};

// Fills the entries from `first` to first + (last anchor's position) by straight lines between the
// anchors, the first of which is at 0. Integer arithmetic keeps the output the same everywhere.
void fillRun(PaletteDesign& palette, int first, std::initializer_list<Anchor> anchors) {
  const Anchor* previous = anchors.begin();
  for (const Anchor* next = anchors.begin() + 1; next != anchors.end(); previous = next, ++next) {
    const int span = next->position - previous->position;
    for (int step = 0; step <= span; ++step) {
      auto mix = [&](int from, int to) { return (from * (span - step) + to * step + span / 2) / span; };
      palette[static_cast<std::size_t>(first + previous->position + step)] =
          Rgb{mix(previous->colour.r, next->colour.r), mix(previous->colour.g, next->colour.g),
              mix(previous->colour.b, next->colour.b)};
    }
  }
}

constexpr int kRampLength = 16;

}  // namespace

PaletteDesign startupPalette() {
  PaletteDesign p{};

  // The text-mode colours, so that numbers 0-15 mean what a PC user expects.
  const std::array<Rgb, 16> classic = {{{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                        {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                        {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}}};
  for (std::size_t i = 0; i < classic.size(); ++i) p[i] = classic[i];

  for (int i = 0; i <= kGreyLast - kGreyFirst; ++i) {
    const int level = (63 * i + 7) / 15;
    p[static_cast<std::size_t>(kGreyFirst + i)] = Rgb{level, level, level};
  }

  // Bright enough throughout to read on black: the colour readout labels live here.
  fillRun(p, 32,
          {{0, {63, 10, 10}},    // 32 red
           {4, {63, 36, 6}},     // orange
           {8, {63, 63, 10}},    // yellow
           {13, {26, 63, 12}},   // 45 green
           {14, {12, 63, 20}},   // 46 green
           {20, {8, 60, 54}},    // cyan
           {25, {12, 44, 63}},   // azure
           {31, {20, 28, 63}}});  // 63 blue

  int first = 64;
  auto ramp = [&](std::initializer_list<Anchor> anchors) {
    fillRun(p, first, anchors);
    first += kRampLength;
  };
  // Shades shift hue as they lighten, dark ones cooler and light ones warmer, as painted ramps do.
  ramp({{0, {9, 4, 3}}, {4, {24, 13, 8}}, {8, {40, 25, 16}}, {12, {54, 39, 29}}, {15, {63, 54, 46}}});  // skin
  ramp({{0, {12, 2, 3}}, {5, {40, 6, 2}}, {10, {58, 24, 2}}, {15, {63, 44, 4}}});  // fire; 95 the cursor
  ramp({{0, {10, 8, 5}}, {5, {30, 26, 16}}, {10, {58, 52, 36}}, {15, {63, 63, 56}}});  // parchment; 106 help text
  ramp({{0, {6, 3, 2}}, {8, {30, 18, 9}}, {15, {56, 44, 30}}});  // earth
  ramp({{0, {2, 7, 5}}, {6, {8, 28, 10}}, {11, {26, 48, 12}}, {15, {50, 63, 30}}});  // green
  ramp({{0, {6, 7, 2}}, {8, {30, 34, 10}}, {15, {58, 60, 36}}});  // moss
  ramp({{0, {1, 6, 8}}, {8, {6, 36, 40}}, {15, {40, 63, 60}}});  // teal
  ramp({{0, {2, 2, 12}}, {6, {6, 14, 38}}, {11, {16, 36, 58}}, {15, {44, 56, 63}}});  // blue
  ramp({{0, {6, 2, 10}}, {8, {28, 12, 42}}, {15, {54, 44, 63}}});  // violet
  ramp({{0, {10, 2, 6}}, {8, {44, 10, 30}}, {15, {63, 46, 56}}});  // rose
  ramp({{0, {10, 1, 2}}, {7, {44, 6, 8}}, {11, {60, 22, 18}}, {15, {63, 48, 42}}});  // red
  ramp({{0, {4, 5, 8}}, {15, {56, 58, 63}}});  // slate
  return p;
}

std::vector<std::uint8_t> encodePaletteFile(const PaletteDesign& palette) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(palette.size() * 6);
  for (const Rgb& entry : palette) {
    for (int component : {entry.r, entry.g, entry.b}) {
      const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(component));
      bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
  }
  return bytes;
}

}  // namespace tessoly::tools
