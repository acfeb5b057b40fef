/*
 * Maps pointer positions on the set page to tiles or page-turn areas, and draws the page: a title,
 * up to sixty tiles from view.firstOnPage() with their numbers and frames, the name line and the
 * key line. setPagePlaceAt and drawSetPage share one cell geometry, so a cell answers where its
 * tile is drawn; drawSetPageNameLine also runs alone to refresh the line under the grid.
 */
#include "app/set_page_drawing.h"

#include "platform/draw_layer.h"
#include "state/screen_map.h"

namespace tessoly {

namespace {

// The help pages' colours: the page is the program's own.
constexpr std::uint8_t kBackground = 5;
constexpr std::int16_t kTitleColour = 14;
constexpr std::int16_t kTextColour = 106;
constexpr std::int16_t kMessageColour = 15;
constexpr std::uint8_t kCurrentFrame = 15;
constexpr std::uint8_t kMarkFrame = 14;
constexpr std::uint8_t kLiftedFrame = 12;

struct CellPlace {
  int x;
  int y;
};

// The top left corner of the tile in slot `slot` of the page.
CellPlace tilePlace(int slot) {
  // Each 32-pixel cell holds its 16-pixel tile 8 pixels in: slot 13 is row 1, column 3, so its
  // corner is (3*32+8, 10+29+2) = (104, 41).
  return {(slot % kSetPageColumns) * kSetPageCellWidth + 8,
          kSetPageGridTop + (slot / kSetPageColumns) * kSetPageCellHeight + 2};
}

// A one-pixel outline `away` pixels outside the 16 by 16 tile; away 1 and 2 nest the current frame
// inside the mark or lifted frame.
void drawFrame(Screen& screen, CellPlace tile, int away, std::uint8_t colour) {
  const int left = tile.x - away, top = tile.y - away, right = tile.x + 15 + away, bottom = tile.y + 15 + away;
  fillRectangle(screen, left, top, right, top, colour);
  fillRectangle(screen, left, bottom, right, bottom, colour);
  fillRectangle(screen, left, top, left, bottom, colour);
  fillRectangle(screen, right, top, right, bottom, colour);
}

// Keeps only the low byte of each value, since screen pixels are bytes.
TilePixels pixelsOf(const TileBuffer& values) {
  TilePixels pixels{};
  for (std::size_t i = 0; i < values.size(); ++i) pixels[i] = static_cast<std::uint8_t>(values[i] & 0xFF);
  return pixels;
}

}  // namespace

SetPagePlace setPagePlaceAt(const SetPageView& view, int x, int y) {
  // Above the grid only the title's ends answer: within 24 pixels of either edge they turn the
  // page back or on.
  if (y < kSetPageGridTop) {
    if (x < kSetPageTurnWidth) return {SetPagePlace::Kind::PageBack};
    if (x >= kScreenWidth - kSetPageTurnWidth) return {SetPagePlace::Kind::PageOn};
    return {};
  }
  const int row = (y - kSetPageGridTop) / kSetPageCellHeight;
  const int column = x / kSetPageCellWidth;
  // The x < 0 check is needed because integer division rounds toward zero, so x from -31 to -1
  // would otherwise fall in column 0.
  if (row >= kSetPageRows || column >= kSetPageColumns || x < 0) return {};
  const std::int32_t tile = view.firstOnPage() + row * kSetPageColumns + column;
  // Empty slots on the last page answer nothing: with 65 tiles, the second page holds tiles 60 to
  // 64 only.
  if (tile >= view.tiles) return {};
  return {SetPagePlace::Kind::Tile, tile};
}

void drawSetPageNameLine(const EditorText& text, Screen& screen, const SetPageView& view) {
  fillRectangle(screen, 0, kSetPageNameY + 1, kScreenWidth - 1, kSetPageKeysY, kBackground);
  if (!view.message.empty()) {
    text.draw(view.message, {.x = 4, .y = kSetPageNameY, .colour = kMessageColour});
    return;
  }
  std::string line;
  // While a drag points at another tile, the line tells the move instead of the name; numbers
  // shown count from 1.
  if (view.dragged >= 0 && view.pointed >= 0 && view.pointed != view.dragged) {
    line = "Tile " + std::to_string(view.dragged + 1) + " goes to place " + std::to_string(view.pointed + 1);
  } else {
    if (view.lifted >= 0) line = "Tile " + std::to_string(view.lifted + 1) + " lifted: tap where it goes.  ";
    if (view.pointed >= 0) line += "Tile " + std::to_string(view.pointed + 1);
  }
  text.draw(line, {.x = 4, .y = kSetPageNameY, .colour = kTextColour});
}

void drawSetPage(const EditorText& text, Screen& screen, const SetPageView& view,
                 const std::vector<TileBuffer>& tiles) {
  screen.clear(kBackground);
  text.draw("<<", {.x = 0, .y = 0, .colour = kTitleColour});
  text.draw(">>", {.x = kScreenWidth - 2 * kGlyphWidth, .y = 0, .colour = kTitleColour});
  text.draw("All tiles  page " + std::to_string(view.page() + 1) + " of " + std::to_string(view.pages()),
            {.x = kCentredX, .y = 0, .colour = kTitleColour});

  const std::int32_t first = view.firstOnPage();
  for (int slot = 0; slot < kTilesOnSetPage; ++slot) {
    const std::int32_t tile = first + slot;
    if (tile >= view.tiles || static_cast<std::size_t>(slot) >= tiles.size()) break;
    const CellPlace place = tilePlace(slot);
    putBlock(screen, pixelsOf(tiles[slot]), place.x, place.y);
    const std::string number = std::to_string(tile + 1);
    const int numberWidth = static_cast<int>(number.size()) * kGlyphWidth;
    // Centres the number on the tile's middle at x + 8: two glyphs start one glyph width left of
    // it.
    text.draw(number, {.x = place.x + 8 - numberWidth / 2, .y = place.y + 18, .colour = kTextColour});
    if (tile == view.current) drawFrame(screen, place, 1, kCurrentFrame);
    // Lifted and mark frames share distance 2, so the red lifted frame takes the place of the
    // yellow mark frame on the same tile.
    if (tile == view.lifted) drawFrame(screen, place, 2, kLiftedFrame);
    else if (tile == view.mark) drawFrame(screen, place, 2, kMarkFrame);
  }

  drawSetPageNameLine(text, screen, view);
  text.draw("I blank  D copy  X delete  < > move  Esc back",
            {.x = kCentredX, .y = kSetPageKeysY, .colour = kTextColour});
}

}  // namespace tessoly
