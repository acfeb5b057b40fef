// A tile set file of any content loaded ("L"), then moves ("+", "-", a digit), a save under
// another name ("S") and the quit that hands the set back ("Q"), driven through the key table.
// A small model of the work file says what every file and the screen must hold afterwards: the
// tile being edited is written back, values above 255 and all, only when it shows differently from
// its record, and the header only when the count grew.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/tileset_record.h"
#include "support/fuzz_check.h"
#include "support/scratch_editor.h"

using namespace tessoly;
using namespace tessoly::fuzzing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The work file as the editor should leave it: records read past the end are 0, writes extend it.
struct WorkModel {
  Bytes bytes;

  static std::size_t offset(std::int64_t k) { return static_cast<std::size_t>(3 + 512 * k); }

  TileBuffer record(std::int64_t k) const {
    TileBuffer values{};
    for (std::size_t i = 0; i < 256; ++i) {
      const std::size_t at = offset(k) + 2 * i;
      const std::uint8_t low = at < bytes.size() ? bytes[at] : 0;
      const std::uint8_t high = at + 1 < bytes.size() ? bytes[at + 1] : 0;
      values[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    }
    return values;
  }

  void write(std::int64_t k, const TileBuffer& values) {
    if (bytes.size() < offset(k + 1)) bytes.resize(offset(k + 1), 0);
    for (std::size_t i = 0; i < 256; ++i) {
      const auto bits = static_cast<std::uint16_t>(values[i]);
      bytes[offset(k) + 2 * i] = static_cast<std::uint8_t>(bits & 0xFF);
      bytes[offset(k) + 2 * i + 1] = static_cast<std::uint8_t>(bits >> 8);
    }
  }
};

// What the true-size tile shows of a record: the low 8 bits of each value.
TileBuffer shown(const TileBuffer& values) {
  TileBuffer out{};
  for (std::size_t i = 0; i < 256; ++i) out[i] = static_cast<std::int16_t>(values[i] & 0xFF);
  return out;
}

}  // namespace

// A save copies count + 2 records, each through the screen: a count in the thousands makes one
// input take seconds under the sanitizers. Large counts become 40 to 48, which is as good a test
// of every path and keeps an input within milliseconds.
constexpr std::int16_t kLargestCount = 48;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes input(data, data + size);
  if (size >= 2 && countIn(input) > kLargestCount) {
    const auto count = static_cast<std::uint16_t>(40 + countIn(input) % 9);
    input[0] = static_cast<std::uint8_t>(count & 0xFF);
    input[1] = static_cast<std::uint8_t>(count >> 8);
  }
  // The length of the input chooses the moves, so that every plan stays reachable.
  const int pluses = static_cast<int>(size % 4);
  const bool minus = (size / 4) % 2 == 1;
  const int digit = 1 + static_cast<int>((size / 8) % 9);

  ScratchEditor session;
  const TileBuffer startTile = session.tile();
  writeFile(session.file("in.tsf"), input.data(), input.size());

  session.key("L");
  session.type("in.tsf\r");
  session.key(kSpareKey);  // the message of a file that cannot be loaded
  for (int i = 0; i < pluses; ++i) session.key("+");
  if (minus) session.key("-");
  session.key(std::string(1, static_cast<char>('0' + digit)));
  session.run();

  // The model: an empty file is refused and the run goes on with its own empty work file.
  const bool loads = size > 0;
  const EditorState& state = session.editor->state;
  const bool loaded = session.editor->store.tilesetLoaded;
  FUZZ_CHECK(loaded == loads, "loaded %d for a file of %zu bytes", int{loaded}, size);
  WorkModel work{loads ? input : Bytes{}};
  // The tile being edited, as its record holds it; the screen shows its low 8 bits.
  TileBuffer edited = loads ? work.record(0) : startTile;
  std::int64_t current = 0;
  std::int64_t count = loads ? countIn(input) : 1;
  // Only a step forward grows the count: "-" keeps a loaded count of 0 or below.
  // The tile being edited goes into its record only when it shows differently.
  auto store = [&] {
    if (shown(work.record(current)) != shown(edited)) work.write(current, edited);
  };
  auto moveTo = [&](std::int64_t target, bool forward) {
    const TileBuffer entered = work.record(target);
    store();
    if (target != current) edited = entered;
    current = target;
    if (forward && count <= target) count = target + 1;
  };
  for (int i = 0; i < pluses; ++i) moveTo(current + 1, true);
  if (minus) moveTo(std::max<std::int64_t>(current - 1, 0), false);
  edited = work.record(digit - 1);

  FUZZ_CHECK(state.currentTile == current, "current tile %d, expected %lld", state.currentTile, (long long)current);
  FUZZ_CHECK(state.tileCount == count, "tile count %d, expected %lld", state.tileCount, (long long)count);
  FUZZ_CHECK(session.editor->store.tile == edited, "the tile being edited is not the one the moves showed");
  FUZZ_CHECK(session.tile() == shown(edited), "the screen does not show the tile being edited");
  FUZZ_CHECK(readFile(session.file("default.tsf")) == work.bytes, "the work file differs from the moves' records");
  FUZZ_CHECK(readFile(session.file("in.tsf")).empty(), "the loaded name holds more than an empty placeholder");

  // The save stores the tile being edited, then copies the set and the two records after it, each
  // value whole.
  session.key("S");
  session.type("out.tsf\r");
  session.key(kSpareKey);  // the success message
  session.run();
  store();
  const std::int64_t records = std::max<std::int64_t>(count + 2, 0);
  WorkModel out{Bytes(records > 0 ? WorkModel::offset(records) : 2, 0)};
  out.bytes[0] = static_cast<std::uint8_t>(count & 0xFF);
  out.bytes[1] = static_cast<std::uint8_t>((count >> 8) & 0xFF);
  for (std::int64_t k = 0; k < records; ++k) out.write(k, work.record(k));
  const Bytes& saved = out.bytes;
  const Bytes savedFile = readFile(session.file("out.tsf"));
  FUZZ_CHECK(savedFile.size() == saved.size(), "saved %zu bytes for a count of %lld, expected %zu", savedFile.size(),
             (long long)count, saved.size());
  FUZZ_CHECK(savedFile == saved, "the saved set differs from the work file's records");
  FUZZ_CHECK(readFile(session.file("default.tsf")) == work.bytes, "the save changed the work file beyond the tile");
  FUZZ_CHECK(session.editor->store.tile == edited, "after the save the tile being edited is another");
  FUZZ_CHECK(session.tile() == shown(edited), "after the save the screen does not show the tile being edited");

  // Quitting hands a loaded set back under its name, with the count of now in its header when the
  // moves added tiles; an unnamed set saved and not changed since leaves no work file.
  session.key("Q");
  session.key(" ");
  session.run();
  FUZZ_CHECK(session.ended, "the program did not end after Q");
  if (loads) {
    Bytes handedBack = work.bytes;
    if (countIn(handedBack) < count) {
      handedBack.resize(std::max<std::size_t>(handedBack.size(), 2), 0);
      handedBack[0] = static_cast<std::uint8_t>(count & 0xFF);
      handedBack[1] = static_cast<std::uint8_t>((count >> 8) & 0xFF);
    }
    FUZZ_CHECK(readFile(session.file("in.tsf")) == handedBack, "the set handed back differs from the work file");
    FUZZ_CHECK((scratchNames() == std::vector<std::string>{"in.tsf", "out.tsf"}), "files left: %zu",
               scratchNames().size());
  } else {
    FUZZ_CHECK(readFile(session.file("in.tsf")).empty(), "a refused load changed the file");
    FUZZ_CHECK((scratchNames() == std::vector<std::string>{"in.tsf", "out.tsf"}), "files left: %zu",
               scratchNames().size());
  }
  return 0;
}
