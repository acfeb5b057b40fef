#pragma once
// What the command fault sweeps look at: after each run the outcome must be one of two worlds,
// seen whole: the world before the command (the failure was shown on the message line and one
// key took it away) or the world a run without faults ends in. Then a further command must work.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "store/store_fixture.h"
#include "support/fault_sweep.h"

namespace tessoly::testing {

// Everything a command may change that a user cares about.
struct World {
  std::map<std::string, Bytes> files;  // every file of the folder but the shipped data files
  std::int16_t currentTile = 0;
  std::int16_t tileCount = 0;
  bool tilesetLoaded = false;
  std::string loadedTilesetName;
  TileBuffer tile{};  // the true-size tile on the screen
  VgaDac::Entries palette{};
};

// The differences between two worlds in words, empty when they agree. Files named in `ignored`
// are not compared.
std::string differences(const World& expected, const World& actual, const std::vector<std::string>& ignored = {});

struct Message {
  std::string text;
  std::int16_t colour = 15;
};

// The one frame of every fault sweep: a fresh start, the situation built, the command run with the
// n-th file operation of a kind failing, and the outcome checked.
class FaultSweepTest : public StoreTest {
 protected:
  // The sweep of one kind of operation: for n = 1, 2, 3, ... a fresh folder, `prepare`, then
  // `command` with the n-th operation of that kind failing, then `check`, told whether the command
  // reached the fault; it ends after the run in which nothing failed.
  void sweep(FileOperation operation, const std::function<void()>& prepare, const std::function<void()>& command,
             const std::function<void(bool reached)>& check);
  // The same sweep for every kind of operation in turn.
  void sweepEveryOperation(const std::function<void()>& prepare, const std::function<void()>& command,
                           const std::function<void(bool reached)>& check);

  World capture() const;
  // Paints the true-size tile (with its grid) without moving.
  void paint(const TileBuffer& tile);
  // Tiles 1 and 2 stored in the work file, tile 3 being edited and not stored yet.
  void buildThreeTiles();
  // set.tsf (3 tiles) loaded, tile 1 changed and stored by "+", tile 2 changed on the screen.
  void buildLoadedSet();

  // Whether the message line shows exactly `message`.
  bool showing(const Message& message);
  // The further command: "+" stores the tile on the screen and moves on, whatever came before.
  void expectNextMoveWorks();
};

}  // namespace tessoly::testing
