#pragma once
// Key "A": the page of the whole set, to look at every tile, pick one, and move, insert, duplicate
// and delete tiles, with undo.
#include <chrono>

#include "state/editor.h"

namespace tessoly {

// A press held this long without moving, then let go, lifts the tile for a move.
inline constexpr std::chrono::milliseconds kLongPress{500};

// Shows the page until Esc, a click on a tile or Enter, then the editing screen as it was (on the
// tile picked). Reads keys and the mouse in a loop of its own, waiting for input between passes.
void showSetPage(Editor& editor);

}  // namespace tessoly
