/*
 * Runs the editor test harness. Each test gets a temporary folder seeded with the shipped data
 * files, plus a headless PC and an editor over that folder. runScript drives the main loop until
 * the queued input runs out and turns the exception that stopped the loop into a Stop value. The
 * input helpers queue pointer and button events on the host before a single run. The tile helpers
 * read and write the true-size tile directly in screen memory. A failed test leaves a PNG of its
 * screen named after it.
 */
#include "support/editor_fixture.h"

#include <fstream>
#include <random>

#include "app/editing_screen.h"
#include "app/run_editor.h"

namespace tessoly::testing {

namespace fs = std::filesystem;

// The path comes from the TESSOLY_DATA_DIR macro, fixed at build time.
fs::path dataDir() { return TESSOLY_DATA_DIR; }

void EditorTest::SetUp() {
  folder = std::make_unique<TempFolder>();
  for (const char* name : {"fontdata.dat", "alt.pal"}) {
    // A data file missing from the source tree is skipped rather than failing the set-up.
    if (fs::exists(dataDir() / name)) fs::copy_file(dataDir() / name, folder->path() / name);
  }
  // Built in this order because the PC takes the folder's path and the editor takes the PC.
  pc = std::make_unique<Pc>(host, folder->path());
  editor = std::make_unique<Editor>(*pc);
}

void EditorTest::TearDown() {
  // HasFailure counts non-fatal failures too, so any failed check saves the screen.
  if (HasFailure()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    saveScreen(std::string(info->test_suite_name()) + "." + info->name());
  }
}

void EditorTest::start() { openEditor(*editor); }

EditorTest::Stop EditorTest::runScript() {
  // Once the program has ended, running it again is itself a test failure.
  if (ended) {
    ADD_FAILURE() << "input given after the program ended";
    return Stop::Ended;
  }
  try {
    mainLoop(*editor);
  } catch (const ScriptExhausted& exhausted) {
    // atIdle tells the main loop's own wait for input apart from a command waiting for a key.
    return exhausted.atIdle ? Stop::Idle : Stop::AtWait;
  } catch (const ProgramEnded&) {
    ended = true;
    return Stop::Ended;
  } catch (const QuitRequested&) {
    quitRequested = true;
    return Stop::QuitRequested;
  }
}

std::ostream& operator<<(std::ostream& out, EditorTest::Stop stop) {
  // Indexed by the enumerators' order, so it must follow the order of Stop.
  const char* names[] = {"Idle", "AtWait", "Ended", "QuitRequested"};
  return out << names[static_cast<int>(stop)];
}

void EditorTest::moveMouse(int x, int y) {
  host.move(x, y);
  run();
}

void EditorTest::holdButtons(int mask, int passes) {
  host.buttons(mask);
  // With passes = 3 the host ticks twice with the buttons down. With the default of 1 the press
  // and release come in the same pass.
  for (int i = 1; i < passes; ++i) host.tick();
  host.buttons(0);
  run();
}

void EditorTest::click(int x, int y, int mask) {
  host.move(x, y);
  host.buttons(mask);
  // Press and release are both queued before the run, so the editor sees a complete click in one
  // script.
  host.buttons(0);
  host.move(300, 190);  // out of the tile areas, so that the cursor covers nothing a test reads
  run();
}

TileBuffer EditorTest::tile() const {
  TileBuffer out{};
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) out[16 * v + u] = pc->screen.get(kTileX + u, kTileY + v);
  return out;
}

void EditorTest::setTile(const TileBuffer& tile) {
  editor->store.tile = tile;
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) pc->screen.set(kTileX + u, kTileY + v, static_cast<std::uint8_t>(tile[16 * v + u]));
}

void EditorTest::saveScreen(const std::string& name) const {
  // The path is relative, so the folder is made under the working directory the tests run in.
  fs::create_directories("test-screens");
  saveScreenPng(*pc, (fs::path("test-screens") / (name + ".png")).string());
}

}  // namespace tessoly::testing
