#pragma once
// The converter works on the tile sheet layer's pictures, PNG codec, sheet layout and Tiled
// tilesets as on its own; a picture that layer cannot read fails as any conversion does.
#include "sheets/picture.h"
#include "sheets/png_image.h"
#include "sheets/sheet_error.h"
#include "sheets/sheet_files.h"
#include "sheets/sheet_layout.h"
#include "sheets/tiled_tileset.h"

namespace tessoly::convert {

using namespace tessoly::sheets;

}  // namespace tessoly::convert
