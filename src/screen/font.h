#pragma once
// The 6x8 bitmap font and the text renderer.
#include <cstdint>
#include <string>
#include <vector>

#include "state/editor.h"

namespace tessoly {

// Reads ".\fontdata.dat" into the font table. Throws DosError: "File not found",
// "Input past end of file" (fewer than 6048 values), "Overflow" (a value outside 16 bits).
void loadFont(Editor& editor);
// Reads the 6048 values of a font file's content into `font`, with the same errors.
void parseFont(const std::vector<std::uint8_t>& content, FontTable& font);

// Whether a text's unlit cells are filled with colour 0 or left as they are.
enum class TextBackground { Transparent, Opaque };
// An x that centres the text on the screen.
constexpr std::int16_t kCentredX = 999;

// Draws text in the 6x8 font. `colour` is in-out: with wacky text on it comes back as the colour
// the next lit cell would take, so that a second text can continue the run (the status line).
void drawTextRun(Editor& editor, const std::string& text, std::int16_t& colour, std::int16_t x, std::int16_t y,
                 std::int16_t size, TextBackground background);
// The same for the callers that do not look at the colour afterwards.
inline void drawText(Editor& editor, const std::string& text, std::int16_t colour, std::int16_t x, std::int16_t y,
                     std::int16_t size, TextBackground background) {
  drawTextRun(editor, text, colour, x, y, size, background);
}

// The colour of a text that follows the random-colours switch: floor(f * range) when it is on,
// fixedColour when it is off.
std::int16_t pickTextColour(Editor& editor, std::int16_t fixedColour, std::int16_t range);

}  // namespace tessoly
