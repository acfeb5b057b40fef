#pragma once
// What the store remembers of a session's files between its calls. Only the store (src/store/)
// changes it, but for the palette files, which note the palette they loaded or saved and a start
// without alt.pal, and for the tile being edited, which every change of the tile sets.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/palette_table.h"
#include "formats/tile_grid.h"

namespace tessoly {

struct StoreState {
  // The tile being edited, as its record holds it: the one copy of it. Painting, filling, turning,
  // undo, moves, loads and set changes set it, and the true-size tile on the screen is drawn from
  // it (with each value's low 8 bits); storing, saving, the side record and every ending read it.
  TileBuffer tile{};
  // A set loaded by "L" lives in the work file until the hand-back puts it back under this name.
  bool tilesetLoaded = false;
  std::string loadedTilesetName;
  // Set once "Q" has stored the tile on the screen and handed the set back: the closing screen
  // covers the tile, and an end of the program from there has nothing more to store.
  bool workPutAway = false;
  // How many sets "L" has loaded this run: each load puts a new set in the work file.
  int setsLoaded = 0;
  // What start-up recovered, each shown on the message line before the first key is read.
  std::vector<std::string> startUpNotes;
  // The palette as last loaded from a file or saved to one: a palette that differs from it is the
  // user's own and is kept at every ending.
  PaletteTable paletteInFile{};
  // The file the unnamed set was last saved as: an ending that finds the set there whole keeps
  // no backup of it.
  std::string savedAs;
  // The side record as last written, so that an unchanged one is not written again.
  std::vector<std::uint8_t> sideRecord;
};

}  // namespace tessoly
