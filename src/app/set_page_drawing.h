#pragma once
// How the set page looks: every tile of the set at true size in a grid of ten by six, its number
// under it, a page at a time, with a title, the line that names the tile under the pointer and the
// line of the page's keys.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/tile_grid.h"
#include "screen/editor_text.h"

namespace tessoly {

inline constexpr int kSetPageColumns = 10;
inline constexpr int kSetPageRows = 6;
inline constexpr int kTilesOnSetPage = kSetPageColumns * kSetPageRows;
// A tile's cell: the tile, two pixels of frame around it, its number under the frame.
inline constexpr int kSetPageCellWidth = 32;
inline constexpr int kSetPageCellHeight = 29;
inline constexpr int kSetPageGridTop = 10;
inline constexpr int kSetPageNameY = 183;
inline constexpr int kSetPageKeysY = 191;
// The title's ends: a tap there turns the page back or on (a touch screen has no Page Up).
inline constexpr int kSetPageTurnWidth = 24;

// What the page shows, tile numbers from 0.
struct SetPageView {
  std::int32_t tiles = 1;     // in the set
  std::int32_t current = 0;   // the tile being edited: a white frame
  std::int32_t mark = 0;      // the keys' tile: a yellow frame; its page is the one shown
  std::int32_t lifted = -1;   // a tile picked up by a long press: a red frame, until it is put
  std::int32_t pointed = -1;  // the tile under the pointer, named on its line
  std::int32_t dragged = -1;  // a tile pressed and held: the line says where it would go
  std::string message;        // shown instead of the name until the next key or click

  std::int32_t firstOnPage() const { return mark / kTilesOnSetPage * kTilesOnSetPage; }
  std::int32_t page() const { return mark / kTilesOnSetPage; }
  std::int32_t pages() const { return (tiles + kTilesOnSetPage - 1) / kTilesOnSetPage; }
};

// Where the pointer is on the page.
struct SetPagePlace {
  enum class Kind { None, Tile, PageBack, PageOn } kind = Kind::None;
  std::int32_t tile = -1;
};
SetPagePlace setPagePlaceAt(const SetPageView& view, int x, int y);

// The whole page: `tiles` holds the page's tiles from view.firstOnPage(). The cursor must be hidden.
void drawSetPage(const EditorText& text, Screen& screen, const SetPageView& view,
                 const std::vector<TileBuffer>& tiles);
// The line under the grid alone: the message, or the name of the tile under the pointer.
void drawSetPageNameLine(const EditorText& text, Screen& screen, const SetPageView& view);

}  // namespace tessoly
