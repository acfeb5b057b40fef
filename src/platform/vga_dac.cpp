#include "platform/vga_dac.h"

namespace tessoly {

void VgaDac::out(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case kReadIndexPort:
      readIndex_ = value;
      readComponent_ = 0;
      break;
    case kWriteIndexPort:
      writeIndex_ = value;
      writeComponent_ = 0;
      break;
    case kDataPort:
      // The DAC latches the three components and commits the entry only after the third.
      pending_[writeComponent_] = value & 0x3F;
      if (++writeComponent_ == 3) {
        entries_[writeIndex_] = pending_;
        ++writeIndex_;  // 255 wraps to 0
        writeComponent_ = 0;
      }
      break;
    default:
      break;
  }
}

std::uint8_t VgaDac::in(std::uint16_t port) {
  switch (port) {
    case kWriteIndexPort:
      return writeIndex_;
    case kDataPort: {
      const std::uint8_t value = entries_[readIndex_][readComponent_];
      if (++readComponent_ == 3) {
        ++readIndex_;
        readComponent_ = 0;
      }
      return value;
    }
    default:
      return 0;
  }
}

void VgaDac::setEntry(int index, Entry value) {
  for (auto& component : value) component &= 0x3F;
  entries_[index & 0xFF] = value;
}

}  // namespace tessoly
