// Random sessions of changes to the whole set (moves, inserts, copies, deletes), turns of the tile
// on the screen, unstored painting, "+", "-", going to tiles, Ctrl+Z and Ctrl+Y, checked after
// every action against a plain model: the set as a row of tiles, each with its own steps, and the
// set's own steps. A session ends by "Q" (the set goes back under its name, counted right) or by
// the process dying at a file operation in the middle of a change, an undo or a redo, after which
// the next start puts back the set as it was just before or just after that change.
// TESSOLY_SEED=N replays one seed; TESSOLY_SEEDS=N runs N seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/undo_commands.h"
#include "files/atomic_write.h"
#include "platform/keys.h"
#include "store/set_changes.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/seeds.h"
#include "tiles/editing_area.h"

namespace tessoly::testing {
namespace {

constexpr std::int64_t kMostTiles = 32767;

// The set as the user knows it. Tiles are known by a name of their own, so that a tile's steps
// follow it wherever it goes.
struct Model {
  std::vector<int> order;             // the tiles at their places
  std::map<int, TileBuffer> content;  // as the user last saw each tile
  int current = 0;                    // a place
  int count = 0;
  int nextName = 0;

  struct Step {
    // A tile's step: its content before and after. A set step: the order and the counts before
    // and after; taking it back keeps every tile's content as it is now.
    TileBuffer before{}, after{};
    SetChange change;
    int name = 0;  // the tile the set step moved, inserted or deleted
    int currentBefore = 0, currentAfter = 0;
    int countDelta = 0;
    std::uint64_t lastActed = 0;
  };
  struct Line {
    std::vector<Step> steps;
    std::size_t done = 0;
  };
  std::map<int, Line> tileLines;
  Line setLine;
  std::uint64_t clock = 0;

  int size() const { return static_cast<int>(order.size()); }
  int newTile(const TileBuffer& tile) {
    content[nextName] = tile;
    return nextName++;
  }
  static void add(Line& line, Step step, std::uint64_t& clock) {
    line.steps.resize(line.done);
    step.lastActed = ++clock;
    line.steps.push_back(step);
    line.done = line.steps.size();
  }
};

void placeTile(std::vector<int>& order, int name, int at) { order.insert(order.begin() + at, name); }
int placeOf(const std::vector<int>& order, int name) {
  return static_cast<int>(std::find(order.begin(), order.end(), name) - order.begin());
}

class RandomSetChanges : public StoreTest {
 protected:
  void SetUp() override {
    setWaitForDisk(false);  // a session dies only through the fault seam
    StoreTest::SetUp();
  }
  void TearDown() override {
    StoreTest::TearDown();
    setWaitForDisk(true);
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  void startSession() {
    model = Model{};
    std::vector<TileBuffer> tiles;
    for (int k = 0, n = 1 + pick(5); k < n; ++k) {
      tiles.push_back(patternTile(pick(1000)));
      model.order.push_back(model.newTile(tiles.back()));
    }
    model.count = model.size();
    writeBytes(file("set.tsf"), tilesetBytes(static_cast<std::int16_t>(model.count), tiles));
    loadFrom("set.tsf");
  }

  // What the page and the keys do, as the main loop runs them: the side record follows.
  void afterCall() { Store(*editor).keepSideRecord(); }

  bool fits(const SetChange& change) const {
    const int n = model.size();
    if (change.tile < 0 || change.tile >= n) return false;
    switch (change.kind) {
      case SetChangeKind::Move:
        return change.to >= 0 && change.to < n && change.to != change.tile;
      case SetChangeKind::InsertBlank:
      case SetChangeKind::Duplicate:
        return n < kMostTiles;
      case SetChangeKind::Delete:
        return n > 1;
    }
    return false;
  }

  // The model's side of a set change: the step's tile, and what the order becomes.
  void makeInModel(const SetChange& change) {
    Model::Step step;
    step.change = change;
    step.currentBefore = model.current;
    const int countBefore = model.count;
    const int onScreen = model.order[model.current];
    switch (change.kind) {
      case SetChangeKind::Move:
        step.name = model.order[change.tile];
        model.order.erase(model.order.begin() + change.tile);
        placeTile(model.order, step.name, change.to);
        model.current = placeOf(model.order, onScreen);
        break;
      case SetChangeKind::InsertBlank:
      case SetChangeKind::Duplicate: {
        const bool copy = change.kind == SetChangeKind::Duplicate;
        step.name = model.newTile(copy ? model.content[model.order[change.tile]] : TileBuffer{});
        placeTile(model.order, step.name, change.tile + (copy ? 1 : 0));
        model.current = placeOf(model.order, onScreen);
        break;
      }
      case SetChangeKind::Delete:
        step.name = model.order[change.tile];
        model.order.erase(model.order.begin() + change.tile);
        model.current =
            onScreen == step.name ? std::min(change.tile, model.size() - 1) : placeOf(model.order, onScreen);
        break;
    }
    model.count = model.size();
    step.countDelta = model.count - countBefore;
    step.currentAfter = model.current;
    Model::add(model.setLine, step, model.clock);
  }

  // Takes a set step back (or does it again) in the model.
  void applyInModel(const Model::Step& step, bool undo) {
    const SetChange& change = step.change;
    const bool inserts = change.kind == SetChangeKind::InsertBlank || change.kind == SetChangeKind::Duplicate;
    if (change.kind == SetChangeKind::Move) {
      model.order.erase(model.order.begin() + placeOf(model.order, step.name));
      placeTile(model.order, step.name, undo ? change.tile : change.to);
    } else if (inserts == undo) {
      model.order.erase(model.order.begin() + placeOf(model.order, step.name));
    } else {
      const int at = change.kind == SetChangeKind::Duplicate ? change.tile + 1 : change.tile;
      placeTile(model.order, step.name, at);
    }
    model.count = std::clamp<int>(model.count + (undo ? -step.countDelta : step.countDelta), 0, kMostTiles);
    model.current = std::min(undo ? step.currentBefore : step.currentAfter, model.size() - 1);
    // The set is never smaller than the tile on the screen.
    while (model.size() < std::max(model.count, model.current + 1)) model.order.push_back(model.newTile(TileBuffer{}));
  }

  // Ctrl+Z or Ctrl+Y in the model: the latest step of the tile on the screen or of the set.
  void undoOrRedoInModel(bool undo) {
    Model::Line* best = nullptr;
    const auto candidate = [undo](Model::Line& line) -> Model::Step* {
      if (undo) return line.done == 0 ? nullptr : &line.steps[line.done - 1];
      return line.done == line.steps.size() ? nullptr : &line.steps[line.done];
    };
    Model::Line& tileLine = model.tileLines[model.order[model.current]];
    for (Model::Line* line : {&tileLine, &model.setLine}) {
      Model::Step* step = candidate(*line);
      if (step != nullptr && (best == nullptr || step->lastActed > candidate(*best)->lastActed)) best = line;
    }
    if (best == nullptr) return;
    Model::Step& step = undo ? best->steps[--best->done] : best->steps[best->done++];
    step.lastActed = ++model.clock;
    if (best == &model.setLine) {
      applyInModel(step, undo);
    } else {
      model.content[model.order[model.current]] = undo ? step.before : step.after;
    }
  }

  void moveInModel(int to, bool mayGrow) {
    model.current = to;
    if (mayGrow && model.count <= to) model.count = to + 1;
    while (model.size() < std::max(model.count, model.current + 1)) model.order.push_back(model.newTile(TileBuffer{}));
  }

  // The set as the model has it, each tile's content.
  std::vector<TileBuffer> modelTiles() const {
    std::vector<TileBuffer> tiles;
    for (int name : model.order) tiles.push_back(model.content.at(name));
    return tiles;
  }

  void check() {
    ASSERT_EQ(editor->state.currentTile, model.current) << log.str();
    ASSERT_EQ(editor->state.tileCount, model.count) << log.str();
    ASSERT_EQ(tilesInSet(*editor), model.size()) << log.str();
    ASSERT_EQ(tile(), model.content[model.order[model.current]]) << log.str();
    ASSERT_EQ(tileBeingEdited(*editor), model.content[model.order[model.current]]) << log.str();
    ASSERT_EQ(screenAgainstRecord(), "") << "the screen does not show the tile being edited\n" << log.str();
    const Bytes work = readBytes(file("default.tsf"));
    for (int k = 0; k < model.size(); ++k) {
      if (k == model.current) continue;  // the screen may hold a change not stored yet
      ASSERT_EQ(recordIn(work, k), model.content[model.order[k]]) << log.str() << "\n record " << k;
    }
    ASSERT_EQ(tilesForPage(*editor, 0, model.size()), modelTiles()) << log.str();
  }

  SetChange randomChange() {
    const int n = model.size();
    const auto kind = static_cast<SetChangeKind>(pick(4));
    return {kind, pick(n + 1) - (pick(8) == 0 ? 1 : 0), pick(n)};
  }

  // One action, made in the editor and in the model.
  void act() {
    switch (pick(9)) {
      case 0:
      case 1: {
        const SetChange change = randomChange();
        log << " change(" << static_cast<int>(change.kind) << "," << change.tile << "," << change.to << ")";
        const bool made = changeSet(*editor, change);
        afterCall();
        ASSERT_EQ(made, fits(change)) << log.str();
        if (made) makeInModel(change);
        break;
      }
      case 2:
        log << " +";
        press("+");
        moveInModel(std::min<int>(model.current + 1, kMostTiles - 1), true);
        break;
      case 3:
        log << " -";
        press("-");
        moveInModel(std::max(model.current - 1, 0), false);
        break;
      case 4: {
        const int to = pick(model.size());
        log << " go" << to;
        goToTile(*editor, to);
        afterCall();
        moveInModel(to, false);
        break;
      }
      case 5: {
        log << " turn";
        const TileBuffer before = tile();
        press("]");
        if (tile() != before) {
          Model::Step step;
          step.before = before;
          step.after = tile();
          Model::add(model.tileLines[model.order[model.current]], step, model.clock);
          model.content[model.order[model.current]] = tile();
        }
        break;
      }
      case 6: {
        log << " paint";
        setTile(patternTile(pick(1000)));
        afterCall();  // as at the end of a stroke
        model.content[model.order[model.current]] = tile();
        break;
      }
      case 7:
        log << " undo";
        press(keys::CtrlZ);
        undoOrRedoInModel(true);
        break;
      case 8:
        log << " redo";
        press(keys::CtrlY);
        undoOrRedoInModel(false);
        break;
    }
  }

  // The process dies at the n-th file operation of a change, an undo or a redo; the next start
  // puts the set back as it was before or after it.
  void dieInAChange() {
    const std::vector<TileBuffer> before = modelTiles();
    const Model saved = model;
    const int nth = 1 + pick(12);
    log << " dies at " << nth << " in";
    pc->files.killAt(nth);
    bool died = false;
    try {
      switch (pick(3)) {
        case 0: {
          SetChange change = randomChange();
          while (!fits(change)) change = randomChange();
          log << " change(" << static_cast<int>(change.kind) << "," << change.tile << "," << change.to << ")";
          makeInModel(change);
          changeSet(*editor, change);
          break;
        }
        case 1:
          log << " undo";
          undoOrRedoInModel(true);
          undoStep(*editor);
          break;
        default:
          log << " redo";
          undoOrRedoInModel(false);
          redoStep(*editor);
          break;
      }
      afterCall();
    } catch (const ProcessKilled&) {
      died = true;
    }
    const std::vector<TileBuffer> after = modelTiles();
    log << (died ? " (died)" : " (lived; killed after)");
    editor.reset();
    pc.reset();
    nextRun();
    const Bytes set = readBytes(file("set.tsf"));
    const auto holds = [&set](const std::vector<TileBuffer>& tiles) {
      for (std::size_t k = 0; k < tiles.size(); ++k)
        if (recordIn(set, static_cast<std::int64_t>(k)) != tiles[k]) return false;
      return true;
    };
    EXPECT_TRUE(holds(after) || (died && holds(before))) << log.str();
  }

  void quitAndCheck() {
    log << " Q";
    quit();
    const Bytes set = readBytes(file("set.tsf"));
    EXPECT_EQ(headerOf(set), model.count) << log.str();
    const std::vector<TileBuffer> tiles = modelTiles();
    for (std::size_t k = 0; k < tiles.size(); ++k)
      ASSERT_EQ(recordIn(set, static_cast<std::int64_t>(k)), tiles[k]) << log.str() << "\n record " << k;
  }

  std::mt19937 rng;
  std::ostringstream log;
  Model model;
};

TEST_F(RandomSetChanges, MatchTheModelAndLoseNothingAtAnyEnding) {
  const Seeds seeds = seedsToPlay(60);
  for (unsigned seed = seeds.first; seed < seeds.first + seeds.count && !HasFailure(); ++seed) {
    // Every seed, the first too, plays on a started editor in a fresh folder, so that a seed
    // replayed alone plays as it did among the others.
    restart();
    rng.seed(seed);
    log.str("");
    log << "seed " << seed << " (TESSOLY_SEED=" << seed << " replays it):";
    startSession();
    for (int actions = 0, n = 10 + pick(30); actions < n && !HasFailure(); ++actions) {
      act();
      if (!HasFailure()) check();
    }
    if (HasFailure()) break;
    if (pick(2) == 0) {
      quitAndCheck();
    } else {
      dieInAChange();
    }
  }
}

}  // namespace
}  // namespace tessoly::testing
