#pragma once
// Helpers for the tile set store's tests: tile set files built byte by byte, records read back
// from files, and the save, load and quit roads driven as a user drives them.
#include <cstdint>
#include <string>
#include <vector>

#include "support/editor_fixture.h"

namespace tessoly::testing {

using Bytes = std::vector<std::uint8_t>;

// A tile whose 256 pixels differ from those of every other seed, and none of them 0.
TileBuffer patternTile(int seed);
TileBuffer solidTile(int colour);
// A tile set file: the count, byte 2, then the records.
Bytes tilesetBytes(std::int16_t count, const std::vector<TileBuffer>& records, std::uint8_t byte2 = 0);
// Record k of a file's bytes (0 past the end, a value cut after one byte keeps its low byte).
TileBuffer recordIn(const Bytes& bytes, std::int64_t k);
std::int16_t headerOf(const Bytes& bytes);
// The bytes of a set file with `count` in its header: a left-over work file as the next start
// puts it away, its count raised to cover every tile drawn in it.
Bytes withCount(Bytes bytes, std::int16_t count);

class StoreTest : public EditorTest {
 protected:
  // "S" with the answer and the key that closes the success message.
  void saveAs(const std::string& name);
  // "L" with the answer; a load that fails waits for one key more, which `keys` provides.
  void loadFrom(const std::string& name, int keys = 0);
  // "Q" and the closing screen's key.
  void quit();
  // Paints the tile on the screen (with its grid) and moves on with "+".
  void paintAndNext(const TileBuffer& tile);
  // Runs until a command waits for a key that the script does not hold, and reports whether one
  // did. What the command drew before its wait is then on the screen.
  bool runIntoCommandWait();
  // The message line's pixels, and what they are when `text` is the only thing drawn there.
  Bytes messageLine() const;
  Bytes messageLineOf(const std::string& text, std::int16_t colour);
  // The message line shows `text` in `colour` and nothing else.
  void expectMessage(const std::string& text, std::int16_t colour);
  // Record k of a file of the test's folder, read without reading the whole file.
  TileBuffer recordInFile(const std::string& name, std::int64_t k) const;
  // The files of the test's folder other than the shipped data files, by name.
  std::vector<std::string> folderFiles() const;

  // A fresh folder, PC and editor, started: the state of a new test.
  void restart();
  // A new PC and editor on the same folder, started: the next run of the program.
  void nextRun();
};

}  // namespace tessoly::testing
