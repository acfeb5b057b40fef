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
#include "state/store_state.h"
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
  // The store's memory of the session's files (see Store).
  StoreState store;
  UndoHistory undoHistory;
  UndoRecorder undoRecorder;
};

}  // namespace tessoly
