/*
 * Gives each fuzz target a throwaway folder and a headless editor in it. The folder is made once
 * per process under TMPDIR (or /tmp when that is unset or empty), gets copies of the data files,
 * and is removed when the process exits. Each ScratchEditor empties the folder except for those
 * data files, builds a Pc on the host and the folder, builds an Editor on that Pc, and can run its
 * start-up. run() drives the main loop and sorts how it stopped by the exception it catches.
 */
#include "support/scratch_editor.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "app/editing_screen.h"
#include "app/run_editor.h"
#include "files/atomic_write.h"
#include "files/errors.h"
#include "platform/program_end.h"
#include "support/fuzz_check.h"

namespace tessoly::fuzzing {

namespace fs = std::filesystem;

namespace {

// These names survive emptyScratchFolder and are left out of scratchNames; they are copied from
// TESSOLY_DATA_DIR.
const char* const kDataFiles[] = {"fontdata.dat", "alt.pal"};

bool isDataFile(const fs::path& name) {
  return std::any_of(std::begin(kDataFiles), std::end(kDataFiles), [&](const char* f) { return name == f; });
}

fs::path makeScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp rewrites the trailing XXXXXX in place, so after the call pattern holds the folder's
  // real name.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessoly-fuzz-XXXXXX";
  FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder under %s", pattern.c_str());
  const fs::path folder = pattern;
  for (const char* name : kDataFiles) fs::copy_file(fs::path(TESSOLY_DATA_DIR) / name, folder / name);
  return folder;
}

void removeScratchFolder() {
  std::error_code ignored;
  // Owner rights are added first, so an entry a command left unreadable or unwritable can still be
  // removed; errors are ignored.
  fs::permissions(scratchFolder(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(scratchFolder(), ignored);
}

}  // namespace

const fs::path& scratchFolder() {
  static const fs::path folder = [] {
    // The process dies only through the fault seam here: nothing needs to wait for the disk.
    setWaitForDisk(false);
    fs::path made = makeScratchFolder();
    return made;
  }();
  // The atexit handler is registered after the folder exists, so removal runs only on a normal
  // exit.
  static const bool cleanup = [] { return std::atexit(removeScratchFolder) == 0; }();
  (void)cleanup;
  return folder;
}

void emptyScratchFolder() {
  for (const auto& entry : fs::directory_iterator(scratchFolder())) {
    if (isDataFile(entry.path().filename())) continue;
    std::error_code ignored;
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(entry.path(), ignored);
  }
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  FUZZ_CHECK(out.good(), "cannot write %s", path.c_str());
}

std::vector<std::string> scratchNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scratchFolder())) {
    if (!isDataFile(entry.path().filename())) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

ScratchEditor::ScratchEditor(bool started) {
  // The folder is emptied before the Pc is built on it. editor is declared after pc, so it is
  // destroyed first.
  emptyScratchFolder();
  pc = std::make_unique<Pc>(host, scratchFolder());
  editor = std::make_unique<Editor>(*pc);
  if (started) openEditor(*editor);
}

void ScratchEditor::run() {
  FUZZ_CHECK(!ended, "input given after the program ended");
  try {
    // A used-up script is fine only while the loop is idle. A ProgramEnded marks the session
    // ended, and any DosError aborts.
    mainLoop(*editor);
  } catch (const ScriptExhausted& exhausted) {
    FUZZ_CHECK(exhausted.atIdle, "a command waited for a key that never comes: the window would hang");
  } catch (const ProgramEnded&) {
    ended = true;
  } catch (const DosError& error) {
    // Every file failure of these commands is shown and the editor goes on; none ends the program.
    FUZZ_CHECK(false, "a file failure ended the program: %s (%s)", error.what(), error.fileName().c_str());
  }
}

TileBuffer ScratchEditor::tile() const {
  TileBuffer out{};
  for (int v = 0; v < 16; ++v)
    for (int u = 0; u < 16; ++u) out[16 * v + u] = pc->screen.get(kTileX + u, kTileY + v);
  return out;
}

}  // namespace tessoly::fuzzing
