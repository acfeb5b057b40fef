#pragma once
// What a file is, told by its first bytes, and what a file name's extension says it should be:
// so that a command refuses a file of the wrong kind before it writes anything, and does not
// write one format under a name that says another.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessoly::convert {

// The kinds of file the converter reads or writes, and a few images it does not.
enum class FileKind {
  Unknown, TileSet, Png, Pcx, TessolyPalette, GimpPalette, JascPalette, HexPalette, TiledXml, OtherImage
};

// "a PNG image", "a tile set", ... for messages.
const char* fileKindDescription(FileKind kind);

// The kind of file these first bytes (16 are enough) begin: one with a signature (PNG, PCX,
// GIMP and JASC palettes, XML, GIF, JPEG, BMP), or Unknown. Tile sets and the editor's palette
// files have no signature.
FileKind sniffFileKind(const std::vector<std::uint8_t>& start);

// Fails unless `name`, whose content begins with `start` (or is `start`), could be a file of kind
// `expected`:
// a signature of another kind is refused ("NAME: is a PNG image, not a tile set"), and so is an
// empty file other than a tile set (an empty set holds no tiles, which the commands explain).
void requireKind(const std::string& name, const std::vector<std::uint8_t>& start, FileKind expected);

// A name's extension in lower case, with its dot: ".png"; empty when it has none.
std::string lowerExtension(const std::string& name);

// The kind a name's extension (in any case) says, when it is another than `written`: "a PNG
// image" for a tile set named .png, ... An extension the table does not know says nothing.
std::optional<std::string> kindTheExtensionSays(const std::string& name, FileKind written);

}  // namespace tessoly::convert
