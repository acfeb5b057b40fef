/*
 * Gives each pixel of a Picture an index of the set's palette, found by its colour taken to 6 bits
 * a channel. PaletteLookup groups the palette's entries by that 6-bit colour and takes the
 * transparent entry out of any group it shares. It then settles each colour on the image's own
 * index, the only holder, the lowest of several holders (recorded as undecided), or the nearest
 * entry. indicesByColour looks up each of the 256 indices once for an indexed image, and each
 * distinct colour once for an RGB one, and put writes every pixel's index, PixelMatch and
 * undecided number.
 */
#include "convert/colour_matching.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace tessoly::convert {

namespace {

constexpr int kNoEntry = -1;

// Packs the three 6-bit values into 18 bits: red in bits 12 to 17, green in 6 to 11, blue in 0 to
// 5. Two 8-bit colours that eightToSixBits takes to the same values share a key.
std::uint32_t sixBitKey(const Colour8& colour) {
  return (std::uint32_t{eightToSixBits(colour.red)} << 12) | (std::uint32_t{eightToSixBits(colour.green)} << 6) |
         eightToSixBits(colour.blue);
}

// Packs the same way as the Colour8 overload, so a palette entry's key and a picture colour's key
// compare directly.
std::uint32_t sixBitKey(const SixBitColour& entry) {
  return (std::uint32_t{entry[0]} << 12) | (std::uint32_t{entry[1]} << 6) | entry[2];
}

// kNoEntry in `undecided` means the pixel is not undecided; put stores undecided + 1, so -1
// becomes 0 and group 0 becomes 1.
struct Match {
  std::uint8_t index = 0;
  std::uint8_t result = kMatched;
  int undecided = kNoEntry;  // the number of the undecided colour
};

class PaletteLookup {
 public:
  PaletteLookup(const Palette& palette, std::optional<int> transparent) : palette_(palette), transparent_(transparent) {
    // n rises, so each group's holders stay in rising order and front() is the lowest. For
    // example, with entries 0 and 5 sharing a colour and transparent 0, the group becomes {5}; a
    // colour that only the transparent entry holds keeps it.
    for (int n = 0; n < static_cast<int>(palette.size()); ++n) entries_[sixBitKey(palette[n])].push_back(n);
    // An opaque colour is the transparent entry only when no other entry holds it.
    if (transparent_) {
      for (auto& [key, holders] : entries_) {
        if (holders.size() > 1) holders.erase(std::remove(holders.begin(), holders.end(), *transparent_), holders.end());
      }
    }
  }

  // The entry of an opaque colour: `own` when it holds the colour and `ownKeptApart`, else the only
  // one that holds it, else the lowest (undecided), else the nearest.
  Match find(const Colour8& colour, int own, bool ownKeptApart, std::vector<UndecidedColour>& undecided) {
    const auto found = entries_.find(sixBitKey(colour));
    if (found == entries_.end()) return {nearest(colour), kNotInPalette};
    const std::vector<int>& holders = found->second;
    const bool ownHolds = std::find(holders.begin(), holders.end(), own) != holders.end();
    // For example, with holders {3, 7} and own 7, the pixel keeps 7 only when the image's own
    // palette repeats the colour; otherwise it falls through to the undecided group and gets 3.
    if (ownHolds && (ownKeptApart || holders.size() == 1)) return {static_cast<std::uint8_t>(own), kMatched};
    if (holders.size() == 1) return {static_cast<std::uint8_t>(holders.front()), kMatched};
    auto group = undecidedGroup_.find(found->first);
    // The first pixel of a shared colour adds one UndecidedColour, made from the lowest holder
    // widened back to 8 bits. The group's position is remembered, so later pixels of that key
    // refer to the same entry.
    if (group == undecidedGroup_.end()) {
      UndecidedColour entry;
      entry.colour = {sixToEightBits(palette_[holders.front()][0]), sixToEightBits(palette_[holders.front()][1]),
                      sixToEightBits(palette_[holders.front()][2])};
      for (int holder : holders) entry.entries.push_back(static_cast<std::uint8_t>(holder));
      entry.taken = entry.entries.front();
      undecided.push_back(entry);
      group = undecidedGroup_.emplace(found->first, static_cast<int>(undecided.size()) - 1).first;
    }
    return {static_cast<std::uint8_t>(holders.front()), kMatched, group->second};
  }

  Match transparentPixel() const {
    // With no transparent index known, the pixel gets index 0 and is flagged kTransparentUnknown.
    if (!transparent_) return {0, kTransparentUnknown};
    return {static_cast<std::uint8_t>(*transparent_), kMatched};
  }

 private:
  // The nearest entry (the lowest of equally near ones), the transparent one left out.
  std::uint8_t nearest(const Colour8& colour) const {
    int best = 0;
    // -1 marks "nothing yet". The distance is squared RGB distance in 8-bit units, and a strict <
    // keeps the lowest entry among equal distances. When no entry is considered, best stays 0.
    long bestDistance = -1;
    for (int n = 0; n < static_cast<int>(palette_.size()); ++n) {
      if (transparent_ && n == *transparent_) continue;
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
  std::optional<int> transparent_;
  std::map<std::uint32_t, std::vector<int>> entries_;
  std::map<std::uint32_t, int> undecidedGroup_;
};

IndexedPixels emptyLike(const Picture& image) {
  IndexedPixels result;
  result.width = image.width;
  result.height = image.height;
  // Width is widened to size_t before the multiply, so the pixel count is not taken in 32 bits.
  const std::size_t count = std::size_t{image.width} * image.height;
  result.indices.assign(count, 0);
  result.unmatched.assign(count, kMatched);
  result.undecided.assign(count, 0);
  return result;
}

void put(IndexedPixels& result, std::size_t p, const Match& match) {
  result.indices[p] = match.index;
  result.unmatched[p] = match.result;
  result.undecided[p] = static_cast<std::uint8_t>(match.undecided + 1);
}

// How many entries of the image's own palette hold each 6-bit colour.
std::unordered_map<std::uint32_t, int> ownColourCounts(const Picture& image) {
  std::unordered_map<std::uint32_t, int> counts;
  for (const Colour8& colour : image.palette) ++counts[sixBitKey(colour)];
  return counts;
}

}  // namespace

IndexedPixels indicesByColour(const Picture& image, const Palette& palette, std::optional<int> transparent) {
  PaletteLookup lookup(palette, transparent);
  IndexedPixels result = emptyLike(image);
  if (image.indexed) {
    // One look-up for each index of the image's palette; an index past it matches nothing.
    const auto ownCounts = ownColourCounts(image);
    // 256 slots cover every value a one-byte pixel can hold, so byIndex[image.pixels[p]] is always
    // in range.
    std::array<Match, 256> byIndex{};
    for (std::size_t i = 0; i < byIndex.size(); ++i) {
      if (i >= image.palette.size()) {
        // An index past the image's palette keeps its own number as its index and is flagged
        // kNotInPalette.
        byIndex[i] = {static_cast<std::uint8_t>(i), kNotInPalette};
      } else if (i < image.paletteAlpha.size() && image.paletteAlpha[i] == 0) {
        byIndex[i] = lookup.transparentPixel();
      } else {
        // at() always finds the key, since ownColourCounts counted this same palette. The colour
        // is kept apart when the image's palette holds it at more than one index.
        const bool keptApart = ownCounts.at(sixBitKey(image.palette[i])) > 1;
        byIndex[i] = lookup.find(image.palette[i], static_cast<int>(i), keptApart, result.undecidedColours);
      }
    }
    for (std::size_t p = 0; p < result.indices.size(); ++p) put(result, p, byIndex[image.pixels[p]]);
    return result;
  }
  // The cache is keyed on the full 8-bit colour, so each distinct colour is looked up once. Own is
  // kNoEntry, which is never a holder, so RGB pixels never keep an own index.
  std::unordered_map<std::uint32_t, Match> seen;
  for (std::size_t p = 0; p < result.indices.size(); ++p) {
    if (image.transparentAt(p)) {
      put(result, p, lookup.transparentPixel());
      continue;
    }
    const Colour8 colour{image.pixels[3 * p], image.pixels[3 * p + 1], image.pixels[3 * p + 2]};
    const std::uint32_t key = (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
    auto found = seen.find(key);
    if (found == seen.end()) found = seen.emplace(key, lookup.find(colour, kNoEntry, false, result.undecidedColours)).first;
    put(result, p, found->second);
  }
  return result;
}

IndexedPixels indicesAsTheyStand(const Picture& image) {
  IndexedPixels result = emptyLike(image);
  // Only the indices are copied: every pixel stays kMatched and not undecided.
  result.indices = image.pixels;
  return result;
}

std::string describeColour(const Colour8& colour) {
  char text[40];
  // The longest text, "#FFFFFF (255 255 255)", is 21 characters, which fits in 40.
  std::snprintf(text, sizeof text, "#%02X%02X%02X (%d %d %d)", colour.red, colour.green, colour.blue, colour.red,
                colour.green, colour.blue);
  return text;
}

std::string describePixelColour(const Picture& image, std::size_t pixel) {
  if (!image.indexed) return describeColour({image.pixels[3 * pixel], image.pixels[3 * pixel + 1], image.pixels[3 * pixel + 2]});
  const std::uint8_t index = image.pixels[pixel];
  if (index >= image.palette.size()) {
    return "index " + std::to_string(index) + ", past the image's " + std::to_string(image.palette.size()) + " colours";
  }
  return describeColour(image.palette[index]);
}

}  // namespace tessoly::convert
