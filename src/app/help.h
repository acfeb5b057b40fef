#pragma once
// The two pages of key help.
#include "state/editor.h"

namespace tessoly {

// Shows page 1; F1 and F2 turn the pages, Esc rebuilds the editing screen with the tile intact.
// The caller hides the cursor before and shows it after.
void showHelp(Editor& editor);

}  // namespace tessoly
