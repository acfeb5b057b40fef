// Random sequences of edits, colour picks, moves, Ctrl+Z and Ctrl+Y, checked after every key
// against a model that keeps every tile's and the palette's states whole.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/undo_commands.h"
#include "platform/keys.h"
#include "tiles/tile_fixture.h"

namespace tessoly::testing {
namespace {

// One history as the list of its states; stamps[i] is when the change from state i to state
// i + 1 was last done or taken back.
template <typename State>
struct ModelHistory {
  // The states run from the oldest to the newest; `at` indexes the one shown now, so states[0..at)
  // can be taken back and states(at..] done again.
  std::vector<State> states;
  std::vector<std::uint64_t> stamps;
  std::size_t at = 0;

  const State& now() const { return states[at]; }
  void add(const State& state, std::uint64_t stamp) {
    // Cutting to at + 1 states and at stamps drops every step that was taken back, as a new edit
    // does in the editor.
    states.resize(at + 1);
    stamps.resize(at);
    states.push_back(state);
    stamps.push_back(stamp);
    ++at;
  }
  bool canUndo() const { return at > 0; }
  // A history always keeps at least its first state, so redo needs a state after `at`.
  bool canRedo() const { return at + 1 < states.size(); }
};

class UndoRandomTest : public TileEditorTest {
 protected:
  using Tiles = std::map<int, ModelHistory<TileBuffer>>;

  ModelHistory<TileBuffer>& tileModel(int n) {
    auto [place, isNew] = tiles.try_emplace(n);
    // A tile the test has not yet reached starts as all colour 0 with nothing to take back.
    if (isNew) place->second.states = {solidTile(0)};
    return place->second;
  }

  void check(const std::string& what) {
    ASSERT_EQ(editor->state.currentTile, current) << what;
    ASSERT_EQ(tile(), tileModel(current).now()) << what;
    ASSERT_EQ(pc->dac.entries(), palette.now()) << what;
  }

  // After an edit: a change is a new step of the tile or the palette.
  void afterEdit(bool colourKey) {
    const TileBuffer shown = tile();
    ModelHistory<TileBuffer>& model = tileModel(current);
    // A tile key that changes nothing, such as a turn of a solid tile, adds no step.
    if (shown != model.now()) model.add(shown, ++clock);
    const VgaDac::Entries entries = pc->dac.entries();
    // The run goes on only if the last thing stamped was this run's own palette step: any tile
    // step, undo or redo in between has moved the clock past runStamp or restamped the step.
    const bool sameRun = colourKey && runStamp == clock && palette.canUndo() && palette.stamps[palette.at - 1] == clock;
    if (entries != palette.now()) {
      if (sameRun) {
        palette.states[palette.at] = entries;
        // A run that comes back to the entries before it began is dropped as a step: `at` falls
        // back to the earlier state.
        if (entries == palette.states[palette.at - 1]) {
          palette.states.pop_back();
          palette.stamps.pop_back();
          --palette.at;
        }
      } else {
        palette.add(entries, ++clock);
      }
    }
    // A run can go on only straight after a colour key; any other edit ends it.
    runStamp = colourKey ? clock : 0;
  }

  void undoOrRedo(bool undo) {
    // Ctrl+Z and Ctrl+Y end a colour run, so a colour key after them starts a new step.
    runStamp = 0;
    ModelHistory<TileBuffer>& mine = tileModel(current);
    const bool tileCan = undo ? mine.canUndo() : mine.canRedo();
    const bool paletteCan = undo ? palette.canUndo() : palette.canRedo();
    // For undo the step is the one before `at`, for redo the one after it; stamps are unique
    // because every stamp comes from ++clock.
    const auto stampOf = [undo](const auto& h) { return undo ? h.stamps[h.at - 1] : h.stamps[h.at]; };
    if (!tileCan && !paletteCan) return;
    // Only the current tile's history competes with the palette. Example: a fill stamped 1 and a
    // red step stamped 2: undo takes the red step (2 > 1) and restamps it 3, the next undo takes
    // the fill and restamps it 4, so a redo then brings back the fill first (4 > 3).
    const bool tileGoes = tileCan && (!paletteCan || stampOf(mine) > stampOf(palette));
    auto act = [&](auto& h) {
      if (undo) {
        h.stamps[--h.at] = ++clock;
      } else {
        h.stamps[h.at++] = ++clock;
      }
    };
    if (tileGoes) {
      act(mine);
    } else {
      act(palette);
    }
  }

  Tiles tiles;
  ModelHistory<VgaDac::Entries> palette;
  int current = 0;
  int count = 1;
  std::uint64_t clock = 0;
  std::uint64_t runStamp = 0;
  std::string lastKey;
  std::int16_t runEntry = 0;
};

TEST_F(UndoRandomTest, EverySequenceMatchesTheModel) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Tearing down and setting up again gives each seed a fresh editor, so the model starts from
    // the same state as the program.
    TearDown();
    SetUp();
    startEditor();
    tiles.clear();
    palette = {};
    palette.states = {pc->dac.entries()};
    current = 0;
    count = 1;
    clock = runStamp = 0;
    lastKey.clear();
    std::mt19937 random(seed);
    const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    for (int step = 0; step < 250; ++step) {
      const int choice = below(20);
      std::string what;
      if (choice < 4) {
        what = "Ctrl+Z";
        press(keys::CtrlZ);
        undoOrRedo(true);
      } else if (choice < 6) {
        what = "Ctrl+Y";
        press(keys::CtrlY);
        undoOrRedo(false);
      } else if (choice < 8) {
        what = "stroke";
        host.move(below(160), below(160));
        host.buttons(1 + below(3));
        host.move(below(160), below(160));
        host.buttons(0);
        host.move(kRestX, kRestY);
        run();
        afterEdit(false);
      } else if (choice < 9) {
        what = "pick";
        const int c = below(256);
        // Each palette cell is 5 pixels in a grid 17 wide; +2 hits its middle. For c = 40: x = 234
        // + 5 * 6 + 2 = 266, y = 2 + 5 * 2 + 2 = 14. A pick is no step, so the model is not
        // changed.
        click(234 + 5 * (c % 17) + 2, 2 + 5 * (c / 17) + 2, 1 + below(3));
      } else if (choice < 12) {
        static const std::vector<std::string> tileKeys = {"f", "]", "[", ";", "'"};
        what = "tile key";
        press(tileKeys[below(5)]);
        afterEdit(false);
      } else if (choice < 13) {
        what = "darken";
        key(keys::AltD);
        typeAndRun(std::to_string(below(5)) + "\r");
        afterEdit(false);
      } else if (choice < 16) {
        static const std::vector<std::string> colourKeys = {keys::PageUp, keys::Home, keys::End};
        what = "colour key";
        // Page Up comes two times in three, so runs of the same key on the same entry happen
        // often.
        const std::string k = colourKeys[below(2) == 0 ? 0 : below(3)];
        // A run goes on only with the same key as the last key pressed, on the same entry.
        if (k != lastKey || editor->state.leftColour != runEntry) runStamp = 0;
        press(k);
        lastKey = k;
        runEntry = editor->state.leftColour;
        afterEdit(true);
        check("colour key at step " + std::to_string(step));
        if (HasFatalFailure()) return;
        // Skipping the line below keeps lastKey as the colour key itself, which the run test
        // compares with the next one.
        continue;
      } else if (choice < 17) {
        what = "invert";
        press("i");
        afterEdit(false);
      } else {
        const bool forward = below(2) == 0;
        what = forward ? "+" : "-";
        press(what);
        // A move ends a run but is no step; the position is clamped to 0 through 32767.
        runStamp = 0;
        if (forward) {
          current = std::min(current + 1, 32767);
          count = std::max(count, current + 1);
        } else {
          current = std::max(current - 1, 0);
        }
      }
      // A stroke and a pick leave lastKey as it was.
      if (what != "stroke" && what != "pick") lastKey = what;
      check(what + " at step " + std::to_string(step));
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace tessoly::testing
