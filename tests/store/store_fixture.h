#pragma once
// Helpers for the tile set store's tests: records read back from files, the message line, and
// the save, load and quit roads driven as a user drives them.
#include <cstdint>
#include <string>
#include <vector>

#include "support/editor_fixture.h"
#include "support/tile_sets.h"

namespace tessoly::testing {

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
  // The message line's pixels, and what they are when `text` is the only thing drawn there.
  Bytes messageLine() const;
  Bytes messageLineOf(const std::string& text, std::int16_t colour);
  // The message line shows `text` in `colour` and nothing else.
  void expectMessage(const std::string& text, std::int16_t colour);
  // Record k of a file of the test's folder, read without reading the whole file.
  TileBuffer recordInFile(const std::string& name, std::int64_t k) const;
  // Where the true-size tile on the screen does not show the tile being edited's record (each
  // value's low 8 bits, the cursor aside); empty when it shows it everywhere. The screen is drawn
  // from the record, and this is the rule that keeps the two one.
  std::string screenAgainstRecord() const;
  // The files of the test's folder other than the shipped data files and the side record, by name.
  std::vector<std::string> folderFiles() const;

  // A fresh folder, PC and editor, started: the state of a new test.
  void restart();
  // A new PC and editor on the same folder, started: the next run of the program.
  void nextRun();
};

}  // namespace tessoly::testing
