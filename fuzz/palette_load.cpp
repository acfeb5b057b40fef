// Loading a palette file ("O") of any content, through the key table as a user does it: the
// palette then holds the file's values cut to 6 bits (0 for every value the file lacks), or is
// unchanged when the file is empty; the file itself is never changed and nothing else is left.
#include <cstdint>
#include <vector>

#include "support/fuzz_check.h"
#include "support/scratch_editor.h"

using namespace tessoly;
using namespace tessoly::fuzzing;

namespace {

// Value k of the file (signed 16-bit little-endian), 0 past its end, a cut value keeping its byte.
int fileValue(const std::uint8_t* data, std::size_t size, std::size_t k) {
  const std::uint8_t low = 2 * k < size ? data[2 * k] : 0;
  const std::uint8_t high = 2 * k + 1 < size ? data[2 * k + 1] : 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without the start-up: the font and the palette stay as a fresh PC has them, which keeps an
  // iteration short. The palette gets a pattern a load has to replace.
  ScratchEditor session(false);
  Pc& pc = *session.pc;
  for (int n = 0; n < 256; ++n) {
    pc.dac.setEntry(n, {static_cast<std::uint8_t>(n % 64), static_cast<std::uint8_t>((n / 4) % 64),
                        static_cast<std::uint8_t>(63 - n % 64)});
  }
  const VgaDac::Entries before = pc.dac.entries();
  writeFile(session.file("in.pal"), data, size);

  session.key("O");
  session.type("in.pal\r");
  session.key(kSpareKey);  // for a message
  session.run();

  const VgaDac::Entries& after = pc.dac.entries();
  for (int n = 0; n < 256; ++n)
    for (int c = 0; c < 3; ++c) FUZZ_CHECK(after[n][c] <= 63, "entry %d component %d is %d", n, c, after[n][c]);
  if (size == 0) {
    FUZZ_CHECK(after == before, "an empty file changed the palette");
  } else {
    for (int n = 0; n < 256; ++n)
      for (int c = 0; c < 3; ++c) {
        const int expected = fileValue(data, size, static_cast<std::size_t>(3 * n + c)) & 63;
        FUZZ_CHECK(after[n][c] == expected, "entry %d component %d is %d, the file says %d", n, c, after[n][c],
                   expected);
      }
  }
  FUZZ_CHECK(readFile(session.file("in.pal")) == std::vector<std::uint8_t>(data, data + size),
             "loading changed the palette file");
  FUZZ_CHECK(scratchNames() == std::vector<std::string>{"in.pal"}, "loading left other files behind");
  return 0;
}
