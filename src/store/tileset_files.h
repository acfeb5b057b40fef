#pragma once
// Saving and loading tile sets, and handing a loaded set back to its name.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/editor.h"

namespace tessoly {

void saveTileset(Editor& editor);  // "S"
void loadTileset(Editor& editor);  // "L"
// What "L" does once the name is typed; also the set named on the command line at start.
void loadTilesetNamed(Editor& editor, const std::string& typed);
// Renames the work file back to the loaded set's name, with the current tile count in its header.
void handBackWorkFile(Editor& editor);
// The bytes the hand-back would put under the loaded set's name now, handed to `take` a piece at a
// time in order, so that a page can show a set of megabytes without holding it in the program's
// memory. False, handing nothing, when no set is out to hand back.
bool streamLoadedSetAsHandedBack(Editor& editor, const std::function<void(const std::uint8_t*, std::size_t)>& take);
// The same bytes at once; empty when no set is out to hand back.
std::vector<std::uint8_t> loadedSetAsHandedBack(Editor& editor);
// The tile on the screen stored into the work file as a move stores it, when there is a work file:
// before a load and at every end of the program.
void storeTileBeforeHandBack(Editor& editor);
// At the end of the program: the tile stored, then a loaded set handed back; an unnamed set that
// was saved and not changed since leaves no work file. A palette of the user's own stays in the
// side record for the next start. Once "Q" put the work away, only a failed hand-back is tried
// again. Nothing at all when another editor holds the folder.
void putAwayWork(Editor& editor);
// Whether the unnamed set is whole in the file it was last saved as.
bool unnamedWorkIsSaved(Editor& editor);
// Start-up's clearing of the work file. A work file left by a run that could not hand its set back
// goes back under the set's name when that name is still the empty placeholder; any other left-over
// work file with a tile that is not blank is kept as a new backup; before that, the side record's
// tile goes into its record, and its palette becomes a palette backup. editor.store.startUpNotes say
// which. The program then goes on with an empty work file.
void clearWorkFile(Editor& editor);

// The names that only the store writes: its own files and, while a set is loaded, the set's name,
// which the hand-back takes back (only "S" may save the set there). Every other whole-file write (a
// palette, an export) refuses them under any spelling. Called whenever the loaded set changes.
void reserveStoreNames(Editor& editor);
// The files that keep a run's work: the work file, the note of the loaded set's name and the side
// record. No command but the store's own writes them.
bool isWorkFile(const FileSystem& files, const std::string& name);
// Notes the name of the set about to become the work file, for the next start after a kill.
void rememberLoadedName(FileSystem& files, const std::string& name);
// Removes that note, when there is one; a failure is no loss and is not raised.
void forgetLoadedName(FileSystem& files);
// When the work file holds a tile that is not blank: renames it to a new backup, default-N.bak
// with N one above the newest, its count covering every drawn tile, and removes the backups older
// than the newest five. Returns the backup's name, or nothing when there was nothing to keep.
std::optional<std::string> keepDrawnWorkAsBackup(FileSystem& files);

}  // namespace tessoly
