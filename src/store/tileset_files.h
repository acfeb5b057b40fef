#pragma once
// Saving and loading tile sets, and handing a loaded set back to its name.
#include "state/editor.h"

namespace tessoly {

void saveTileset(Editor& editor);  // "S"
void loadTileset(Editor& editor);  // "L"
// Renames the work file back to the loaded set's name, with the current tile count in its header.
void handBackWorkFile(Editor& editor);
// Start-up's clearing of the work file: a left-over work file that holds data is kept as
// "default.bak"; the program then goes on with no work file (a missing one is created empty).
void clearWorkFile(Editor& editor);

}  // namespace tessoly
