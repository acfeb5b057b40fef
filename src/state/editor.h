#pragma once
// The program-wide state of the editor and the tables it works on. The operations are plain
// functions over an Editor, one folder a subsystem.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/palette_table.h"
#include "formats/tileset_record.h"
#include "platform/pc.h"
#include "state/font_table.h"
#include "state/screen_map.h"
#include "state/undo_history.h"

namespace tessoly {

struct EditorState {
  std::int16_t currentTile = 0;  // from 0; the status line shows it plus 1
  std::int16_t tileCount = 0;
  std::int16_t leftColour = 0;
  std::int16_t rightColour = 0;
  std::int16_t bothButtonsColour = 0;
  std::int16_t gridColour = 0;
  bool gridHidden = false;
  bool tilingOn = false;
  bool wackyText = false;
  bool randomTextColours = false;
  bool customCursor = false;
  bool tilesetLoaded = false;
  std::string loadedTilesetName;
};

// Red, green, blue as elements 1, 2, 3 (element 0 unused).
using ColourClipboard = std::array<std::int16_t, 4>;

struct Editor {
  explicit Editor(Pc& pc) : pc(pc) {}

  Pc& pc;
  EditorState state;
  TileBuffer tileBuffer{};
  FontTable font;
  ColourClipboard colourClipboard{};
  std::string crosshairCursor;  // 386 bytes, filled at start-up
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
  UndoHistory undoHistory;
  UndoRecorder undoRecorder;
};

}  // namespace tessoly
