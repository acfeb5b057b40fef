#pragma once
// The VGA palette (DAC) behind its three ports, as the hardware behaves: an index register for
// reading (0x3C7) and one for writing (0x3C8), three data transfers per entry through 0x3C9 in the
// order red, green, blue, only the low 6 bits of a written byte kept, the index advancing after
// the third transfer.
#include <cstdint>

#include "formats/colour.h"

namespace tessoly {

class VgaDac {
 public:
  static constexpr std::uint16_t kReadIndexPort = 0x3C7;
  static constexpr std::uint16_t kWriteIndexPort = 0x3C8;
  static constexpr std::uint16_t kDataPort = 0x3C9;

  using Entry = SixBitColour;
  using Entries = SixBitPalette;

  void out(std::uint16_t port, std::uint8_t value);
  std::uint8_t in(std::uint16_t port);

  // Direct access for hosts (to show the screen) and tests; the editor uses the ports.
  const Entries& entries() const { return entries_; }
  const Entry& entry(int index) const { return entries_[index & 0xFF]; }
  void setEntry(int index, Entry value);

 private:
  Entries entries_{};
  std::uint8_t readIndex_ = 0;
  std::uint8_t writeIndex_ = 0;
  int readComponent_ = 0;
  int writeComponent_ = 0;
  Entry pending_{};
};

}  // namespace tessoly
