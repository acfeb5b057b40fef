#include "formats/palette_table.h"

namespace tessoly {

PaletteTable readPaletteTable(DosFile& file) {
  PaletteTable table{};
  for (auto& row : table)
    for (auto& component : row) component = file.readInt16();
  return table;
}

void writePaletteTable(DosFile& file, const PaletteTable& table) {
  for (const auto& row : table)
    for (std::int16_t component : row) file.writeInt16(component);
}

}  // namespace tessoly
