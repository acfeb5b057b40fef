// Random sessions in one folder, against a model of what the user made. A session paints, fills,
// turns, moves, copies, rearranges the set (as the set page does), undoes, changes the palette,
// saves, loads and exports under names that
// exist, do not exist, are links, hard links, text files or the store's own files, with the disk
// filling up now and then, and the converter writes into the folder beside it; it ends by "Q", by
// a quit request (the window closed, a signal), or by the process dying at any file operation or
// while idle, after which the converter may write into the folder before the next start. After each ending the next start runs,
// and then (a second editor started now and then in the folder must change nothing):
// - every tile the user last saw, of the set on screen and of every set a load put aside, is in
//   some file of the folder, at its place;
// - the palette the user last had is in some file of the folder;
// - no file that the user did not name changed, and no file the user did not ask for appeared
//   beside the store's own (the work file, its notes and the backups).
// Each seed plays five sessions, 400 seeds by default. TESSOLY_SEED=N replays one failing seed;
// TESSOLY_SEEDS=N runs N seeds.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/outcome.h"
#include "app/run_editor.h"
#include "files/atomic_write.h"
#include "platform/keys.h"
#include "store/set_changes.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/scoped_env.h"
#include "support/seeds.h"

namespace tessoly::testing {
namespace {

namespace fs = std::filesystem;

// A tile as the user sees it: the low byte of every stored value.
using Seen = std::array<std::uint8_t, 256>;
using SeenSet = std::map<std::int64_t, Seen>;

Seen seenOf(const TileBuffer& values) {
  Seen seen{};
  for (int i = 0; i < 256; ++i) seen[i] = static_cast<std::uint8_t>(values[i] & 0xFF);
  return seen;
}

// The tiles a file holds, as a load would show them (up to its count or its records, whichever
// is more, and at most a few: the fixtures are small).
SeenSet seenInFile(const Bytes& bytes) {
  SeenSet tiles;
  const std::int64_t records = bytes.size() > 3 ? (static_cast<std::int64_t>(bytes.size()) - 3 + 511) / 512 : 0;
  const std::int64_t count = std::max<std::int64_t>(std::min<std::int64_t>(headerOf(bytes), 64), records);
  for (std::int64_t k = 0; k < std::min<std::int64_t>(count, 64); ++k) tiles[k] = seenOf(recordIn(bytes, k));
  return tiles;
}

bool holdsSet(const Bytes& bytes, const SeenSet& set) {
  for (const auto& [k, tile] : set)
    if (seenOf(recordIn(bytes, k)) != tile) return false;
  return true;
}

bool holdsPalette(const Bytes& bytes, const VgaDac::Entries& palette) {
  if (bytes.size() < 1536) return false;
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c)
      if (bytes[6 * i + 2 * c] != palette[i][c] || bytes[6 * i + 2 * c + 1] != 0) return false;
  return true;
}

bool paletteInSomeFile(const std::map<std::string, Bytes>& files, const VgaDac::Entries& palette) {
  return std::any_of(files.begin(), files.end(), [&](const auto& file) { return holdsPalette(file.second, palette); });
}

// The store's own files, which may change or appear at any time.
bool isStoreFile(const std::string& name) {
  return name == "default.tsf" || name == "default.nam" || name == "default.cur" ||
         (name.rfind("default-", 0) == 0 && (name.ends_with(".bak") || name.ends_with(".pal"))) ||
         (name.rfind(".tessoly-", 0) == 0 && name.ends_with(".tmp"));
}

// The real converter run in `folder` (its output thrown away); its exit status.
int runConverter(const fs::path& folder, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string program = TESSOLY_CONVERT_PROGRAM;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    if (::chdir(folder.c_str()) == 0) ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

const std::string kUndo = std::string(1, '\x1A');
const std::string kRedo = std::string(1, '\x19');

class RandomSessions : public StoreTest {
 protected:
  void SetUp() override {
    // A session dies only through the fault seam: its files need not wait for the disk, which
    // makes a session many times faster. A folder in memory (where the system has one) spares the
    // waits a disk's file system still makes at a rename or a delete.
    setWaitForDisk(false);
    std::error_code error;
    if (fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK | X_OK) == 0) tmp.emplace("TMPDIR", "/dev/shm");
    StoreTest::SetUp();
    populate();
  }

  // The names the sessions use: sets, a hard link to one (a snapshot of the user's), a link, a
  // text file, a set holding colours above 255, and a sheet for the converter.
  void populate() {
    writeBytes(file("b.tsf"), tilesetBytes(3, {patternTile(1), patternTile(2), patternTile(3)}));
    fs::create_hard_link(file("b.tsf"), file("snap.tsf"));
    fs::create_symlink("a.tsf", file("link.tsf"));
    writeBytes(file("notes.txt"), Bytes{'t', 'o', ' ', 'd', 'o', ':', ' ', 'g', 'r', 'a', 's', 's', '\n'});
    TileBuffer high{};
    for (int i = 0; i < 256; ++i) high[i] = static_cast<std::int16_t>(256 + i);
    writeBytes(file("high.tsf"), tilesetBytes(1, {high}));
    ASSERT_EQ(runConverter(folder->path(), {"to-png", "b.tsf", "sheet.png"}), 0);
  }
  void TearDown() override {
    StoreTest::TearDown();
    tmp.reset();
    setWaitForDisk(true);
  }
  std::optional<ScopedEnv> tmp;

  std::mt19937 rng;
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  std::ostringstream log;

  // What the user made.
  SeenSet current;                  // the set being edited, each tile as last seen
  std::vector<SeenSet> putAside;    // sets that a load took off the screen
  VgaDac::Entries palette{};        // the palette the user last had
  // This session's view of the folder.
  std::map<std::string, Bytes> before;
  std::set<std::string> named;      // files the user asked to write (and what their links reach)
  std::map<std::string, bool> loaded;  // names loaded this session: whether the user changed the set
  std::string loadedKey;               // the one loaded now
  VgaDac::Entries paletteLoaded{};     // the palette as last loaded from a file

  std::map<std::string, Bytes> folderBytes() const {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::directory_iterator(folder->path())) {
      std::error_code error;
      // A link is a name for another file, which is looked at under its own name.
      if (!fs::is_regular_file(fs::symlink_status(entry.path(), error))) continue;
      files[entry.path().filename().string()] = readBytes(entry.path());
    }
    return files;
  }

  // What the user now sees: the tile on screen (the pointer is parked away from it) and the palette.
  void observe() {
    if (ended) return;
    // The true-size tile is drawn from the tile being edited's record: the two never part.
    const std::string parted = screenAgainstRecord();
    EXPECT_EQ(parted, "") << "the screen does not show the tile being edited\n" << log.str();
    if (lookAtWholeSet) {
      // The set page shows every tile at its place: the set as the user knows it now.
      lookAtWholeSet = false;
      const std::vector<TileBuffer> tiles = tilesForPage(*editor, 0, std::min(tilesInSet(*editor), 64));
      current.clear();
      for (std::size_t k = 0; k < tiles.size(); ++k) current[static_cast<std::int64_t>(k)] = seenOf(tiles[k]);
    }
    const Seen shown = seenOf(tile());
    auto [slot, added] = current.try_emplace(editor->state.currentTile, shown);
    if (added || slot->second != shown) {
      slot->second = shown;
      if (editor->store.tilesetLoaded) loaded[loadedKey] = true;
      if (editor->store.tilesetLoaded && loadedKey == "fontdata.dat") paintedOnFont = true;
    }
    palette = pc->dac.entries();
  }

  // Runs what is queued, with a few keys more for the messages that wait for one (a wait that
  // finds the script used up ends the command there, so they are queued beforehand; spare ones
  // are keys without a command). False when the process died.
  bool runQueued() {
    for (int i = 0; i < 4; ++i) key(" ");
    try {
      if (runScript() == Stop::AtWait) ADD_FAILURE() << "a command kept waiting\n" << log.str();
    } catch (const ProcessKilled&) {
      log << " [killed]";
      return false;
    }
    return true;
  }

  std::string aName(bool forLoading) {
    static const std::vector<std::string> names = {"a.tsf",     "b.tsf",       "c",           "link.tsf",
                                                   "notes.txt", "high.tsf",    "default.tsf", "default.nam",
                                                   "./default.nam", "missing/x", "snap.tsf"};
    if (forLoading && pick(6) == 0) return pick(2) ? "fontdata.dat" : "alt.pal";
    if (pick(12) == 0) return (folder->path() / "default.nam").string();
    return names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))];
  }

  void noteNamed(const std::string& name) {
    named.insert(fs::path(name).filename().string());
    std::error_code error;
    if (fs::is_symlink(file(name), error)) named.insert(fs::read_symlink(file(name), error).filename().string());
    written = named;
  }
  std::set<std::string> written;  // the names the current action writes

  // A set put aside that lived only in a file the user then wrote over is the user's choice.
  void forgetSetsWrittenOver(const std::map<std::string, Bytes>& was) {
    const auto now = folderBytes();
    std::erase_if(putAside, [&](const SeenSet& set) {
      bool elsewhere = false, overwritten = false;
      for (const auto& [name, bytes] : was) {
        if (!holdsSet(bytes, set)) continue;
        const auto it = now.find(name);
        const bool changed = it == now.end() || it->second != bytes;
        if (written.count(name) && changed) {
          overwritten = true;
        } else {
          elsewhere = true;
        }
      }
      return overwritten && !elsewhere;
    });
  }

  // So with the palette, when the file the user saved it in is the one written over.
  void forgetPaletteWrittenOver(const std::map<std::string, Bytes>& was, const VgaDac::Entries& had) {
    if (paletteInSomeFile(was, had) && !paletteInSomeFile(folderBytes(), had)) paletteLoaded = had;
  }

  // One user action, then what the user sees is noted. Returns false when the process died.
  bool act() {
    const int kind = pick(100);
    const int loadsBefore = editor->store.setsLoaded;
    const int countBefore = editor->state.tileCount;
    const auto was = folderBytes();
    written.clear();
    std::optional<Bytes> loading;
    std::string loadName;
    bool reloading = false;
    if (pick(40) == 0) {
      // A second editor started in the folder: it must end at once and change nothing.
      HeadlessHost otherHost;
      Pc otherPc(otherHost, folder->path());
      Editor other(otherPc);
      const Outcome outcome = runProgram(other);
      log << " [second editor]";
      EXPECT_EQ(outcome.exitStatus, 1) << log.str();
    }
    if (pick(30) == 0) converterWrites(" beside the editor");
    if (pick(25) == 0) {
      const int nth = 1 + pick(6);
      pc->files.injectFault(FileSystem::Operation::Write, nth, "Disk full");
      log << " [disk full at write " << nth << "]";
    }
    if (pick(10) == 0 && tilesInSet(*editor) <= 64) {
      changeWholeSet();
    } else if (kind < 30) {  // a stroke over a few cells
      const int mask = 1 + pick(3);
      int u = pick(16), v = pick(16);
      host.move(u * 10 + 5, v * 10 + 5);
      host.buttons(mask);
      for (int steps = pick(4); steps > 0; --steps) {
        u = std::clamp(u + pick(3) - 1, 0, 15);
        v = std::clamp(v + pick(3) - 1, 0, 15);
        host.move(u * 10 + 5, v * 10 + 5);
      }
      host.buttons(0);
      host.move(300, 190);
      log << " paint";
    } else if (kind < 38) {  // a colour for a button
      const int colour = pick(256);
      host.move(kSwatchX + (colour % kSwatchesPerRow) * kSwatchPitch + 2, kSwatchY + (colour / kSwatchesPerRow) * kSwatchPitch + 2);
      host.buttons(1 + pick(3));
      host.buttons(0);
      host.move(300, 190);
      log << " colour";
    } else if (kind < 48) {
      static const std::vector<std::string> keys = {"F", "]", "[", ";", "'", kUndo, kRedo, kUndo};
      const std::string& k = keys[static_cast<std::size_t>(pick(static_cast<int>(keys.size())))];
      key(k);
      log << " key" << static_cast<int>(static_cast<unsigned char>(k.back()));
      // Ctrl+Z and Ctrl+Y may take back or do again a change to the whole set.
      lookAtWholeSet = setRearranged && (k == kUndo || k == kRedo);
    } else if (kind < 62) {
      key(pick(3) ? "+" : "-");
      log << " move";
    } else if (kind < 66) {
      const char digit = static_cast<char>('1' + pick(9));
      key(std::string(1, digit));
      log << " digit" << digit;
    } else if (kind < 72) {
      key(pick(2) ? "I" : keys::PageUp);
      log << " palette";
    } else if (kind < 82 && editor->state.tileCount <= 64) {
      // (A save draws every tile on the screen as it copies it: a text file loaded as a set counts
      // thousands, and its save would take most of the run under the sanitizers.)
      const std::string name = aName(false);
      key("S");
      type(name + "\r");
      noteNamed(name);
      log << " S " << name;
    } else if (kind >= 72 && kind < 92) {
      loadName = aName(true);
      std::error_code error;
      reloading = editor->store.tilesetLoaded &&
                  fs::weakly_canonical(file(loadName), error) == fs::weakly_canonical(file(editor->store.loadedTilesetName), error);
      if (fs::is_regular_file(file(loadName), error)) loading = readBytes(file(loadName));
      key("L");
      type(loadName + "\r");
      log << " L " << loadName;
    } else if (kind < 95) {
      const std::string name = pick(2) ? aName(false) : pick(2) ? "alt.pal" : "c.pal";
      key("P");
      type(name + "\r");
      noteNamed(name);
      log << " P " << name;
    } else if (kind < 97) {
      const std::string name = pick(2) ? "c.pal" : aName(true);
      key("O");
      type(name + "\r");
      log << " O " << name;
      paletteLoading = true;
    } else {
      const std::string name = pick(2) ? "t.pcx" : aName(false);
      key(keys::F1);
      type(name + "\r");
      noteNamed(name);
      log << " F1 " << name;
    }
    const VgaDac::Entries paletteBefore = pc->dac.entries();
    if (lookAtWholeSet) disarmKillUntilSeen();  // a step of the set made, taken back or done again
    const bool alive = runQueued();
    pc->files.clearFaults();
    if (!alive) return false;
    if (!written.empty()) {
      forgetSetsWrittenOver(was);
      if (pc->dac.entries() == paletteBefore) forgetPaletteWrittenOver(was, paletteBefore);
    }
    if (editor->store.setsLoaded != loadsBefore && reloading) {
      // The loaded set again, as it was handed back: the same set, on its first tile.
    } else if (editor->store.setsLoaded != loadsBefore) {
      // The set on screen was put aside and the loaded one took its place; a set put aside that
      // lived only in the loaded file is the set on screen now.
      putAside.push_back(current);
      current = loading ? seenInFile(*loading) : SeenSet{};
      std::erase_if(putAside, [&](const SeenSet& set) { return loading && holdsSet(*loading, set); });
      loadedKey = fs::path(editor->store.loadedTilesetName).filename().string();
      loaded.try_emplace(loadedKey, false);  // a set changed earlier in the session stays changed
      setRearranged = false;                  // the set's own steps went with the set
    } else if (editor->state.tileCount > countBefore && editor->store.tilesetLoaded) {
      loaded[loadedKey] = true;  // tiles added to the loaded set
      if (loadedKey == "fontdata.dat") paintedOnFont = true;
    }
    if (paletteLoading && pc->dac.entries() != paletteBefore) paletteLoaded = pc->dac.entries();
    if (!paletteLoading && pc->dac.entries() != paletteBefore) log << " (palette changed)";
    paletteLoading = false;
    observe();
    if (std::exchange(killToArm, false) && pick(3) == 0) pc->files.killAt(1 + pick(40));
    return true;
  }

  // The converter writes a set or a sheet into the folder, under the names the sessions use. What
  // it writes the user asked for; what it refuses (the open set, the store's files) stays as it was.
  void converterWrites(const char* when) {
    const auto was = folderBytes();
    std::vector<std::string> arguments;
    std::string output;
    if (pick(2)) {
      output = aName(false);
      arguments = {"from-png", "sheet.png", output, "--force"};
    } else {
      output = pick(2) ? "out.png" : aName(false);
      arguments = {"to-png", aName(true), output};
    }
    const int status = runConverter(folder->path(), arguments);
    log << " [converter" << when << ":";
    for (const std::string& argument : arguments) log << " " << argument;
    log << " -> " << status << "]";
    if (status != 0) return;
    written.clear();
    noteNamed(output);
    forgetSetsWrittenOver(was);
    forgetPaletteWrittenOver(was, palette);
  }

  // The session's ending; false when it was a kill (no ending code ran).
  void end() {
    const int how = pick(4);
    try {
      if (how == 0) {
        log << " Q";
        key("Q");
        runQueued();
        if (!ended) log << " (Q did not end: walked away)";
      } else if (how == 1) {
        log << " quit";
        host.quit();
        if (runQueued() && quitRequested) endProgram(*editor);
      } else {
        log << " (walked away or killed)";
      }
    } catch (const ProcessKilled&) {
      log << " [killed]";
    }
  }

  // A kill in the middle of a change to the whole set, or of taking one back or doing it again,
  // leaves the set as it was before or after it, which this model does not follow (the set changes'
  // own random test kills in the middle of them). Such an action runs without the kill; another is
  // armed once the user has seen the set again (the set page reads it), as at a session's start.
  void disarmKillUntilSeen() {
    pc->files.killAt(-1);
    killToArm = true;
  }
  bool killToArm = false;

  // A move, insert, copy or delete of tiles, as the set page makes them; the main loop keeps the
  // side record after it.
  void changeWholeSet() {
    disarmKillUntilSeen();
    const std::int32_t tiles = tilesInSet(*editor);
    const SetChange change{static_cast<SetChangeKind>(pick(4)), pick(tiles), pick(tiles)};
    log << " set(" << static_cast<int>(change.kind) << "," << change.tile << "," << change.to << ")";
    try {
      if (changeSet(*editor, change) && editor->store.tilesetLoaded) loaded[loadedKey] = true;
    } catch (const DosError& error) {
      log << " (" << error.what() << ")";
    }
    Store(*editor).keepSideRecord();
    setRearranged = true;
    lookAtWholeSet = true;
  }

  bool setRearranged = false;   // this run has changed the set's arrangement
  bool lookAtWholeSet = false;  // the next look is at the set page
  bool paletteLoading = false;
  bool paintedOnFont = false;

  std::string where(const SeenSet& set, const std::map<std::string, Bytes>& files) const {
    for (const auto& [name, bytes] : files)
      if (holdsSet(bytes, set)) return name;
    return {};
  }

  // For a failure's message: the set's tiles, and which of them each file lacks.
  std::string describe(const SeenSet& set, const std::map<std::string, Bytes>& files) const {
    std::ostringstream out;
    out << set.size() << " tiles;";
    for (const auto& [name, bytes] : files) {
      out << " " << name << " (" << bytes.size() << " bytes) lacks";
      for (const auto& [k, tile] : set)
        if (seenOf(recordIn(bytes, k)) != tile) out << " " << k + 1;
      out << ";";
    }
    return out.str();
  }

  // The rule, checked after the next start.
  void checkRule() {
    const auto files = folderBytes();
    EXPECT_NE(where(current, files), "") << "the set being edited is in no file\n" << log.str();
    for (const SeenSet& set : putAside)
      EXPECT_NE(where(set, files), "") << "a set put aside by a load is in no file: " << describe(set, files) << "\n"
                                       << log.str();
    const bool paletteKept = palette == paletteLoaded || paletteInSomeFile(files, palette);  // or as loaded from a file
    int differing = 0;
    for (int i = 0; i < 256; ++i) differing += palette[i] != paletteLoaded[i];
    EXPECT_TRUE(paletteKept) << "the palette the user had is in no file (" << differing
                             << " entries differ from the palette last loaded)\n" << log.str();
    for (const auto& [name, bytes] : before) {
      if (isStoreFile(name) || named.count(name)) continue;
      const auto it = loaded.find(name);
      if (it != loaded.end() && it->second) continue;  // a loaded set the user changed
      const auto now = files.find(name);
      EXPECT_TRUE(now != files.end() && now->second == bytes) << name << " changed or went\n" << log.str();
    }
    for (const auto& [name, bytes] : files)
      EXPECT_TRUE(before.count(name) || isStoreFile(name) || named.count(name)) << name << " appeared\n"
                                                                               << log.str();
  }

  void session() {
    before = folderBytes();
    named.clear();
    loaded.clear();
    setRearranged = false;
    paintedOnFont = false;
    paletteLoaded = pc->dac.entries();  // the start-up palette, as its file holds it
    runQueued();                        // a key for each note of the start
    if (pick(3) == 0) pc->files.killAt(1 + pick(40));
    observe();
    for (int actions = 2 + pick(12); actions > 0; --actions)
      if (!act()) return;
    end();
  }
};

TEST_F(RandomSessions, NothingTheUserMadeIsLost) {
  const Seeds seeds = seedsToPlay(400);
  const unsigned first = seeds.first;
  for (unsigned seed = first; seed < first + seeds.count && !HasFailure(); ++seed) {
    if (seed != first) {
      restart();
      populate();
    }
    rng.seed(seed);
    log.str("");
    log << "seed " << seed << " (TESSOLY_SEED=" << seed << " replays it):";
    current.clear();
    putAside.clear();
    start();
    observe();
    for (int sessions = 0; sessions < 5 && !HasFailure(); ++sessions) {
      log << "\n session " << sessions << ":";
      session();
      if (pick(6) == 0) {
        // The program is gone, and with it the folder's lock; the converter writes meanwhile, and
        // the set last on screen may be in the file it writes over.
        editor.reset();
        pc.reset();
        putAside.push_back(current);
        current.clear();
        converterWrites(" after the editor");
      }
      try {
        nextRun();  // the next start, which recovers what it finds
      } catch (const std::exception& error) {
        // The user painted on the font, loaded as a tile set: the start says so, and the user puts
        // a font back.
        if (!paintedOnFont) FAIL() << "the next start failed: " << error.what() << "\n" << log.str();
        const auto was = folderBytes();
        fs::copy_file(dataDir() / "fontdata.dat", file("fontdata.dat"), fs::copy_options::overwrite_existing);
        written = {"fontdata.dat"};
        forgetSetsWrittenOver(was);
        current.clear();  // the set was the font, which the user has just replaced
        nextRun();
      }
      // After a start the set on screen is a new one; what the last one was is checked below.
      checkRule();
      // That set must stay somewhere from now on; the next session starts a new one.
      putAside.push_back(current);
      current.clear();
    }
  }
}

}  // namespace
}  // namespace tessoly::testing
