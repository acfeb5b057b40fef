#include "store/store_fixture.h"

#include <algorithm>
#include <fstream>

#include "app/run_editor.h"
#include "screen/text_renderer.h"
#include "tiles/editing_area.h"

namespace tessoly::testing {

namespace fs = std::filesystem;

TileBuffer patternTile(int seed) {
  TileBuffer tile{};
  for (int i = 0; i < 256; ++i) tile[i] = static_cast<std::int16_t>(1 + (seed * 37 + i * 11) % 255);
  return tile;
}

TileBuffer solidTile(int colour) {
  TileBuffer tile{};
  tile.fill(static_cast<std::int16_t>(colour));
  return tile;
}

Bytes tilesetBytes(std::int16_t count, const std::vector<TileBuffer>& records, std::uint8_t byte2) {
  const auto bits = static_cast<std::uint16_t>(count);
  Bytes bytes{static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8), byte2};
  for (const TileBuffer& record : records) {
    for (std::int16_t value : record) {
      const auto v = static_cast<std::uint16_t>(value);
      bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
  }
  return bytes;
}

TileBuffer recordIn(const Bytes& bytes, std::int64_t k) {
  TileBuffer record{};
  const std::int64_t start = 3 + 512 * k;
  auto byteAt = [&](std::int64_t at) -> std::uint16_t {
    return at < static_cast<std::int64_t>(bytes.size()) ? bytes[static_cast<std::size_t>(at)] : 0;
  };
  for (int i = 0; i < 256; ++i) {
    const auto bits = static_cast<std::uint16_t>(byteAt(start + 2 * i) | (byteAt(start + 2 * i + 1) << 8));
    record[i] = static_cast<std::int16_t>(bits);
  }
  return record;
}

std::int16_t headerOf(const Bytes& bytes) {
  if (bytes.size() < 2) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

Bytes withCount(Bytes bytes, std::int16_t count) {
  bytes.at(0) = static_cast<std::uint8_t>(count & 0xFF);
  bytes.at(1) = static_cast<std::uint8_t>((static_cast<std::uint16_t>(count) >> 8) & 0xFF);
  return bytes;
}

void StoreTest::saveAs(const std::string& name) {
  key("S");
  type(name + "\r");
  key(" ");
  run();
}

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
  pc->kit.mouseHide();
  setTile(tile);
  refreshGrid(*editor);
  pc->kit.mouseShow();
  press("+");
}

bool StoreTest::runIntoCommandWait() {
  try {
    mainLoop(*editor);
  } catch (const ScriptExhausted& exhausted) {
    return !exhausted.atIdle;
  }
}

Bytes StoreTest::messageLine() const {
  Bytes line;
  for (int y = 176; y <= 189; ++y)
    for (int x = 0; x < 320; ++x) line.push_back(pixel(x, y));
  return line;
}

Bytes StoreTest::messageLineOf(const std::string& text, std::int16_t colour) {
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
  in.seekg(3 + 512 * k);
  Bytes bytes(3 + 512, 0);
  in.read(reinterpret_cast<char*>(bytes.data() + 3), 512);
  return recordIn(bytes, 0);
}

void StoreTest::expectMessage(const std::string& text, std::int16_t colour) {
  const Bytes expected = messageLineOf(text, colour);
  ASSERT_NE(static_cast<std::size_t>(std::count(expected.begin(), expected.end(), 0)), expected.size())
      << "the shipped font draws nothing";
  EXPECT_EQ(messageLine(), expected) << "the message line does not show \"" << text << "\"";
}

std::vector<std::string> StoreTest::folderFiles() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder->path())) {
    const std::string name = entry.path().filename().string();
    if (name != "fontdata.dat" && name != "alt.pal") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void StoreTest::restart() {
  editor.reset();
  pc.reset();
  folder = std::make_unique<TempFolder>();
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
