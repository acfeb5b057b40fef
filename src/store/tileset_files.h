#pragma once
// Saving and loading tile sets, and handing a loaded set back to its name.
#include <optional>
#include <string>

#include "state/editor.h"

namespace tessoly {

void saveTileset(Editor& editor);  // "S"
void loadTileset(Editor& editor);  // "L"
// What "L" does once the name is typed; also the set named on the command line at start.
void loadTilesetNamed(Editor& editor, const std::string& typed);
// Renames the work file back to the loaded set's name, with the current tile count in its header.
void handBackWorkFile(Editor& editor);
// The tile on the screen stored into the work file as a move stores it, when there is a work file:
// before a load and at every end of the program.
void storeTileBeforeHandBack(Editor& editor);
// At the end of the program: the tile stored, then a loaded set handed back.
void putAwayWork(Editor& editor);
// Start-up's clearing of the work file. A work file left by a run that could not hand its set back
// goes back under the set's name when that name is still the empty placeholder; any other left-over
// work file with a tile that is not blank is kept as a new backup. editor.startUpNote says which.
// The program then goes on with no work file (a missing one is created empty).
void clearWorkFile(Editor& editor);

// The files that keep a run's work: the work file and the note of the loaded set's name. No
// command but the store's own writes them.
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
