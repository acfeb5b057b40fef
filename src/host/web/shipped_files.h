#pragma once
// The font and start-up palette that come with the page, built into the program.
#include "files/dos_files.h"

namespace tessoly::web {

// Where the program's own copies live (read-only, inside the program).
inline constexpr char kShippedFolder[] = "/shipped";

// Copies fontdata.dat and alt.pal into `folder` when it has no file of that name: a new browser
// starts with them, and a user who deleted one gets ours back at the next start.
void copyMissingShippedFiles(FileSystem& folder);

}  // namespace tessoly::web
