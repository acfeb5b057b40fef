#include "palette/palette_editing.h"

#include <array>

#include "screen/editor_text.h"
#include "screen/layout.h"

namespace tessoly {

VgaDac::Entry readPaletteEntry(Pc& pc, int index) {
  pc.dac.out(VgaDac::kReadIndexPort, static_cast<std::uint8_t>(index));
  VgaDac::Entry entry{};
  for (auto& component : entry) component = pc.dac.in(VgaDac::kDataPort);
  return entry;
}

void writePaletteEntry(Pc& pc, int index, std::int16_t red, std::int16_t green, std::int16_t blue) {
  // Only the low byte of each value reaches the port; the DAC keeps its low 6 bits.
  pc.dac.out(VgaDac::kWriteIndexPort, static_cast<std::uint8_t>(index));
  pc.dac.out(VgaDac::kDataPort, static_cast<std::uint8_t>(red));
  pc.dac.out(VgaDac::kDataPort, static_cast<std::uint8_t>(green));
  pc.dac.out(VgaDac::kDataPort, static_cast<std::uint8_t>(blue));
}

namespace {

// Component 0 red, 1 green, 2 blue, and the step by which it changes.
struct Step {
  int component;
  int delta;
};

bool stepOf(ColourStep colourStep, Step& step) {
  if (colourStep == ColourStep::None) return false;
  const int n = static_cast<int>(colourStep);  // RedDown is 1, the ups are even
  step.component = (n - 1) / 2;
  step.delta = n % 2 == 1 ? -1 : +1;
  return true;
}

}  // namespace

void adjustColour(Editor& editor, ColourStep colourStep, ClipboardAction action) {
  Pc& pc = editor.pc;
  const int index = editor.state.leftColour & 0xFF;
  const VgaDac::Entry entry = readPaletteEntry(pc, index);
  std::array<std::int16_t, 3> rgb = {entry[0], entry[1], entry[2]};

  Step step{};
  if (stepOf(colourStep, step)) {
    std::int16_t& value = rgb[step.component];
    value = static_cast<std::int16_t>(value + step.delta);
    if (value > 63) value = 0;
    if (value < 0) value = 63;
    writePaletteEntry(pc, index, rgb[0], rgb[1], rgb[2]);
  }

  if (action == ClipboardAction::Copy) {
    for (int c = 0; c < 3; ++c) editor.colourClipboard[c + 1] = rgb[c];
  } else if (action == ClipboardAction::Paste) {
    writePaletteEntry(pc, index, editor.colourClipboard[1], editor.colourClipboard[2], editor.colourClipboard[3]);
  }

  showColourReadout(editor);
}

void invertPalette(Editor& editor) {
  Pc& pc = editor.pc;
  // Every entry is overwritten by another, so all are read before the first write.
  std::array<VgaDac::Entry, 256> old{};
  for (int i = 0; i < 256; ++i) old[i] = readPaletteEntry(pc, i);
  for (int i = 255, j = 0; i >= 0; --i, ++j) writePaletteEntry(pc, i, old[j][0], old[j][1], old[j][2]);
}

void showColourReadout(Editor& editor) {
  Pc& pc = editor.pc;
  pc.kit.drawFilledBox(kSet, 0, kReadoutLeft, kReadoutClearTop, kReadoutRight, kReadoutClearBottom);
  for (int row = 0; row < 3; ++row) {
    const auto y = static_cast<std::int16_t>(readoutBarY(row));
    pc.kit.drawLine(kSet, 15, kReadoutLeft, y, kReadoutBarRight, y);
  }

  // The entry as the hardware holds it now, through the palette ports.
  const VgaDac::Entry components = readPaletteEntry(pc, editor.state.leftColour & 0xFF);
  const std::int16_t numberColours[3] = {32, 46, 63};
  for (int row = 0; row < 3; ++row) {
    const auto x = static_cast<std::int16_t>(kReadoutLeft + components[row]);
    const auto top = static_cast<std::int16_t>(readoutMarkerTop(row));
    pc.kit.drawLine(kSet, 13, x, top, x, static_cast<std::int16_t>(top + kReadoutMarkerLength - 1));
    EditorText(editor).draw(numberText(components[row]),
                            {.x = kReadoutNumberX, .y = readoutTextY(row), .colour = numberColours[row]});
  }
}

}  // namespace tessoly
