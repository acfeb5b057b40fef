#pragma once
// What the live link writes: the names beside the set, the set as it stands, and the sheet and
// Tiled tileset of it, made by the same code as tessoly-convert to-png --tsx.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/colour.h"
#include "formats/tileset_record.h"
#include "state/editor.h"

namespace tessoly {

// The name the unnamed set's sheet and tileset take: unnamed.png and unnamed.tsx.
inline constexpr char kUnnamedLiveStem[] = "unnamed";

// The files kept beside a set: "castle.tsf" gives castle.png and castle.tsx in its folder.
struct LiveNames {
  std::string set;      // empty for the unnamed set
  std::string stem;     // the set's name without folder or extension, the tileset's name
  std::string sheet;
  std::string tileset;
  friend bool operator==(const LiveNames&, const LiveNames&) = default;
};
LiveNames liveNamesFor(const std::string& set);
// The set the editor works on: the loaded one, else the one the unnamed set was last saved as.
LiveNames liveNamesOf(Editor& editor);

// The set as a hand-back or a save would leave it now: its tiles (as many as its count says, with
// the tile on the screen) and the palette in use.
struct SetAsShown {
  std::vector<TileBuffer> tiles;
  SixBitPalette palette{};
  friend bool operator==(const SetAsShown&, const SetAsShown&) = default;
};
SetAsShown setAsShown(Editor& editor);
// A set as its file holds it (as many tiles as its header counts), in the palette in use.
SetAsShown setInFile(Editor& editor, const std::string& name);

struct LiveFiles {
  std::vector<std::uint8_t> sheet;
  std::vector<std::uint8_t> tileset;
};
// The sheet and tileset of the set, in the layout to-png chooses for its number of tiles.
LiveFiles liveFiles(const SetAsShown& set, const LiveNames& names, const FileSystem& files,
                    std::optional<int> transparent);

// Whether `sheet` is a tile sheet exactly as Tessoly writes one: its picture, written again, gives
// the same bytes. A sheet another program saved again (or a picture of any other kind) is not.
bool isTessolySheet(const std::vector<std::uint8_t>& sheet);
// Whether `tileset` is exactly the tileset Tessoly writes beside that sheet under these names.
bool isTessolyTileset(const std::vector<std::uint8_t>& tileset, const std::vector<std::uint8_t>& sheet,
                      const LiveNames& names, const FileSystem& files);

}  // namespace tessoly
