/*
 * Drives the editor through whole user actions and reads back what it shows and what it stores.
 * The save, load and quit helpers queue keys and typed answers, then run the editor once. The
 * message helpers draw the expected message line on a saved copy of the screen and compare it with
 * the live one. restart gives a test a fresh temporary folder with the font and palette copied in,
 * while nextRun builds a new Pc and Editor on the same folder so its files carry over. Both tear
 * down the editor before the Pc it is built on.
 */
#include "store/store_fixture.h"

#include <algorithm>
#include <fstream>

#include "app/run_editor.h"
#include "platform/hidden_cursor.h"
#include "screen/text_renderer.h"
#include "tiles/editing_area.h"

namespace tessoly::testing {

namespace fs = std::filesystem;

// Lists each of the 256 pixels of the 16-by-16 tile whose shown colour differs from what the
// record's value should show; pixel 35 is reported as (3,2). An empty string means the screen and
// the record agree.
std::string StoreTest::screenAgainstRecord() const {
  const TileBuffer& record = tileBeingEdited(*editor);
  CursorAside aside(pc->kit);
  const TileBuffer shown = tile();
  std::string differences;
  for (int i = 0; i < 256; ++i)
    if (shown[i] != shownColour(record[i]))
      differences += " (" + std::to_string(i % 16) + "," + std::to_string(i / 16) + "): shows " +
                     std::to_string(shown[i]) + ", record " + std::to_string(record[i]) + ";";
  return differences;
}

void StoreTest::saveAs(const std::string& name) {
  key("S");
  type(name + "\r");
  key(" ");
  run();
}

// keys is the number of spaces queued after the name, one for each wait the load stops at, such as
// the backup message in the hundred-tile test.
void StoreTest::loadFrom(const std::string& name, int keys) {
  key("L");
  type(name + "\r");
  for (int i = 0; i < keys; ++i) key(" ");
  run();
}

void StoreTest::quit() {
  key("Q");
  key(" ");
  run();
}

void StoreTest::paintAndNext(const TileBuffer& tile) {
  // The tile is drawn and the grid refreshed with the mouse hidden, then "+" stores it and moves
  // to the next tile.
  pc->kit.mouseHide();
  setTile(tile);
  refreshGrid(*editor);
  pc->kit.mouseShow();
  press("+");
}

Bytes StoreTest::messageLine() const {
  Bytes line;
  // Rows 176 to 189 are 14 rows of 320 pixels, so a line is 4480 bytes.
  for (int y = 176; y <= 189; ++y)
    for (int x = 0; x < 320; ++x) line.push_back(pixel(x, y));
  return line;
}

Bytes StoreTest::messageLineOf(const std::string& text, std::int16_t colour) {
  // The screen is saved and restored so that drawing the expected line leaves the live screen as
  // it was.
  const Screen::Pixels saved = pc->screen.pixels();
  for (int y = 176; y <= 189; ++y)
    for (int x = 0; x < 320; ++x) pc->screen.set(x, y, 0);
  drawText(pc->screen, editor->font, text, {.x = 0, .y = kMessageY, .colour = colour});
  Bytes line = messageLine();
  pc->screen.pixels() = saved;
  return line;
}

TileBuffer StoreTest::recordInFile(const std::string& name, std::int64_t k) const {
  std::ifstream in(file(name), std::ios::binary);
  // Record k starts at 3 + 512 * k, so record 2 starts at 1027. It is read into the record 0 slot
  // of a zeroed buffer so recordIn can decode it, and bytes past the end of a short file stay 0.
  in.seekg(3 + 512 * k);
  Bytes bytes(3 + 512, 0);
  in.read(reinterpret_cast<char*>(bytes.data() + 3), 512);
  return recordIn(bytes, 0);
}

void StoreTest::expectMessage(const std::string& text, std::int16_t colour) {
  const Bytes expected = messageLineOf(text, colour);
  // An all-zero expected line would match a blank message strip, so the test stops here when the
  // font drew nothing.
  ASSERT_NE(static_cast<std::size_t>(std::count(expected.begin(), expected.end(), 0)), expected.size())
      << "the shipped font draws nothing";
  EXPECT_EQ(messageLine(), expected) << "the message line does not show \"" << text << "\"";
}

std::vector<std::string> StoreTest::folderFiles() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder->path())) {
    const std::string name = entry.path().filename().string();
    // The side record follows every change; its own tests look at it.
    if (name != "fontdata.dat" && name != "alt.pal" && name != "default.cur") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void StoreTest::restart() {
  editor.reset();
  pc.reset();
  folder = std::make_unique<TempFolder>();
  // Only these two files are copied, each only if it exists in dataDir().
  for (const char* name : {"fontdata.dat", "alt.pal"}) {
    if (fs::exists(dataDir() / name)) fs::copy_file(dataDir() / name, folder->path() / name);
  }
  pc = std::make_unique<Pc>(host, folder->path());
  editor = std::make_unique<Editor>(*pc);
  ended = false;
  quitRequested = false;
  start();
}

void StoreTest::nextRun() {
  editor.reset();
  pc.reset();
  pc = std::make_unique<Pc>(host, folder->path());
  editor = std::make_unique<Editor>(*pc);
  ended = false;
  quitRequested = false;
  start();
}

}  // namespace tessoly::testing
