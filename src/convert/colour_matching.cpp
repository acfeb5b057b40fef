#include "convert/colour_matching.h"

#include <array>
#include <cstdio>
#include <optional>
#include <unordered_map>

namespace tessoly::convert {

namespace {

constexpr int kNoEntry = -1;

std::uint32_t sixBitKey(const Colour8& colour) {
  return (std::uint32_t{eightToSixBits(colour.red)} << 12) | (std::uint32_t{eightToSixBits(colour.green)} << 6) |
         eightToSixBits(colour.blue);
}

std::uint32_t sixBitKey(const SixBitColour& entry) {
  return (std::uint32_t{entry[0]} << 12) | (std::uint32_t{entry[1]} << 6) | entry[2];
}

struct Match {
  std::uint8_t index = 0;
  bool exact = false;
};

class PaletteLookup {
 public:
  explicit PaletteLookup(const Palette& palette) : palette_(palette) {
    for (int n = static_cast<int>(palette.size()) - 1; n >= 0; --n) lowest_[sixBitKey(palette[n])] = n;
  }

  // The entry of the colour: `own` when it holds the colour, else the lowest that does, else the
  // nearest (the lowest of equally near ones).
  Match find(const Colour8& colour, int own = kNoEntry) const {
    const std::uint32_t key = sixBitKey(colour);
    if (own >= 0 && sixBitKey(palette_[own]) == key) return {static_cast<std::uint8_t>(own), true};
    const auto found = lowest_.find(key);
    if (found != lowest_.end()) return {static_cast<std::uint8_t>(found->second), true};
    return {nearest(colour), false};
  }

 private:
  std::uint8_t nearest(const Colour8& colour) const {
    int best = 0;
    long bestDistance = -1;
    for (int n = 0; n < static_cast<int>(palette_.size()); ++n) {
      const long dr = long{sixToEightBits(palette_[n][0])} - colour.red;
      const long dg = long{sixToEightBits(palette_[n][1])} - colour.green;
      const long db = long{sixToEightBits(palette_[n][2])} - colour.blue;
      const long distance = dr * dr + dg * dg + db * db;
      if (bestDistance < 0 || distance < bestDistance) {
        best = n;
        bestDistance = distance;
      }
    }
    return static_cast<std::uint8_t>(best);
  }

  const Palette& palette_;
  std::unordered_map<std::uint32_t, int> lowest_;
};

IndexedPixels emptyLike(const Picture& image) {
  IndexedPixels result;
  result.width = image.width;
  result.height = image.height;
  const std::size_t count = std::size_t{image.width} * image.height;
  result.indices.assign(count, 0);
  result.unmatched.assign(count, 0);
  return result;
}

}  // namespace

IndexedPixels indicesByColour(const Picture& image, const Palette& palette) {
  const PaletteLookup lookup(palette);
  IndexedPixels result = emptyLike(image);
  if (image.indexed) {
    // One look-up for each index of the image's palette; an index past it matches nothing.
    std::array<Match, 256> byIndex{};
    for (std::size_t i = 0; i < byIndex.size(); ++i) {
      byIndex[i] = i < image.palette.size() ? lookup.find(image.palette[i], static_cast<int>(i))
                                            : Match{static_cast<std::uint8_t>(i), false};
    }
    for (std::size_t p = 0; p < result.indices.size(); ++p) {
      const Match& match = byIndex[image.pixels[p]];
      result.indices[p] = match.index;
      result.unmatched[p] = match.exact ? 0 : 1;
    }
    return result;
  }
  std::unordered_map<std::uint32_t, Match> seen;
  for (std::size_t p = 0; p < result.indices.size(); ++p) {
    const Colour8 colour{image.pixels[3 * p], image.pixels[3 * p + 1], image.pixels[3 * p + 2]};
    const std::uint32_t key = (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
    auto found = seen.find(key);
    if (found == seen.end()) found = seen.emplace(key, lookup.find(colour)).first;
    result.indices[p] = found->second.index;
    result.unmatched[p] = found->second.exact ? 0 : 1;
  }
  return result;
}

IndexedPixels indicesAsTheyStand(const Picture& image) {
  IndexedPixels result = emptyLike(image);
  result.indices = image.pixels;
  return result;
}

std::string describePixelColour(const Picture& image, std::size_t pixel) {
  Colour8 colour;
  if (image.indexed) {
    const std::uint8_t index = image.pixels[pixel];
    if (index >= image.palette.size()) {
      return "index " + std::to_string(index) + ", past the image's " + std::to_string(image.palette.size()) +
             " colours";
    }
    colour = image.palette[index];
  } else {
    colour = {image.pixels[3 * pixel], image.pixels[3 * pixel + 1], image.pixels[3 * pixel + 2]};
  }
  char text[40];
  std::snprintf(text, sizeof text, "#%02X%02X%02X (%d %d %d)", colour.red, colour.green, colour.blue, colour.red,
                colour.green, colour.blue);
  return text;
}

}  // namespace tessoly::convert
