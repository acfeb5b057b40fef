#pragma once
// Exporting the current tile as a PCX image.
#include "state/editor.h"

namespace tessoly {

void exportPcx(Editor& editor);  // F1

}  // namespace tessoly
