// The font file reader on any content: it fills the table or fails with the runtime's message,
// and a failure leaves the table as it was.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "files/errors.h"
#include "screen/font.h"
#include "support/fuzz_check.h"

using namespace tessoly;

namespace {

bool isKnownMessage(const std::string& message) {
  return message == "Input past end of file" || message == "Overflow";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> content(data, data + size);
  static FontTable font;
  static FontTable marked;
  static const bool once = [] {
    for (auto& code : marked.cells)
      for (auto& row : code)
        for (auto& cell : row) cell = 0x5A5A;
    return true;
  }();
  (void)once;
  font = marked;
  try {
    parseFont(content, font);
  } catch (const DosError& error) {
    FUZZ_CHECK(isKnownMessage(error.what()), "unexpected message \"%s\"", error.what());
    FUZZ_CHECK(std::memcmp(&font, &marked, sizeof font) == 0, "a failed read changed the font table");
    return 0;
  }
  // Codes 0, 127 and 128 are never read from the file.
  for (int code : {0, 127, 128})
    for (int r = 0; r <= 8; ++r)
      for (int q = 0; q <= 6; ++q) FUZZ_CHECK(font.cells[code][r][q] == 0, "code %d was filled", code);
  return 0;
}
