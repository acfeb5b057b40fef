#!/usr/bin/env bash
# Round trips through the real programs users move tile sheets with, from Debian's packages
# (./test.sh installs them): ImageMagick, Pillow, GIMP (in batch mode) and pngquant save sheets
# back as paint programs do, and Tiled's tmxrasterizer draws a map through the tileset that
# to-png writes, whose render comes back as the set too.
#   tests/convert/real_programs_test.sh path/to/tessoly-convert
# Exits non-zero when any round trip does not bring back exactly what went in.
set -euo pipefail
converter="$(realpath "$1")"
python=/usr/bin/python3  # Debian's, which has python3-pil
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
check() {
  local name="$1"
  shift
  if "$@"; then
    echo "ok: $name"
  else
    echo "FAILED: $name" >&2
    failures=$((failures + 1))
  fi
}
tc() { "$converter" "$@"; }
same() { cmp -s "$1" "$2"; }
# The PNG colour type (0 grey, 2 RGB, 3 indexed, 6 RGBA) and bit depth from the header.
png_kind() { "$python" -c 'import sys; d = open(sys.argv[1], "rb").read(); print(d[25], d[24])' "$1"; }

# The set's palette: 256 different colours. castle.tsf: 7 tiles of every colour, in 4 columns,
# so that the sheet's last place is blank. few.tsf: 2 tiles of colours 100 to 115 alone.
"$python" - <<'PY'
import random, struct
random.seed(15)
values = []
for n in range(256):
    values += [n % 64, n // 64 * 20 + 1, n * 7 % 64]
open("alt.pal", "wb").write(struct.pack("<768h", *values))
def set_file(tiles):
    data = struct.pack("<hB", len(tiles), 0)
    for tile in tiles:
        data += struct.pack("<256h", *tile)
    return data
castle = [[random.randrange(256) for _ in range(256)] for _ in range(7)]
castle[0] = list(range(256))
open("castle.tsf", "wb").write(set_file(castle))
few = [[100 + random.randrange(16) for _ in range(256)] for _ in range(2)]
open("few.tsf", "wb").write(set_file(few))
PY
tc to-png castle.tsf castle.png --columns 4 >/dev/null

echo "== ImageMagick saves the sheet back"
convert castle.png plain.png
check "ImageMagick, a plain save" tc from-png plain.png plain.tsf
check "  brings the set back byte for byte" same plain.tsf castle.tsf
convert castle.png -remap castle.png remap.png
check "ImageMagick, -remap" tc from-png remap.png remap.tsf
check "  brings the set back byte for byte" same remap.tsf castle.tsf
convert castle.png PNG24:rgb.png
check "  as RGB" test "$(png_kind rgb.png)" = "2 8"
check "ImageMagick, as RGB" tc from-png rgb.png rgb.tsf
check "  brings the set back byte for byte" same rgb.tsf castle.tsf
convert castle.png -strip stripped.png
report="$(tc from-png stripped.png stripped.tsf)"
check "ImageMagick, -strip (the tile count dropped): the blank place is left out" \
  test "$report" = "stripped.tsf: 7 tiles from stripped.png by the colours of alt.pal; 1 blank place at the end left out (--tiles N takes N)"
check "  brings the set back byte for byte" same stripped.tsf castle.tsf

echo "== Pillow saves the sheet back"
"$python" - <<'PY'
from PIL import Image
sheet = Image.open("castle.png")
colours = sheet.getpalette()[:768]
reversed_sheet = Image.new("P", sheet.size)
reversed_sheet.putpalette([c for n in range(255, -1, -1) for c in colours[3 * n:3 * n + 3]])
reversed_sheet.putdata([255 - index for index in sheet.getdata()])
reversed_sheet.save("reversed.png")
PY
check "Pillow, the palette reversed" tc from-png reversed.png reversed.tsf
check "  brings the set back byte for byte" same reversed.tsf castle.tsf
tc to-png few.tsf few.png >/dev/null
"$python" - <<'PY'
from PIL import Image
sheet = Image.open("few.png")
colours = sheet.getpalette()[:768]
used = [100 + (n * 7) % 16 for n in range(16)]  # the 16 colours, shuffled
small = Image.new("P", sheet.size)
small.putpalette([c for index in used for c in colours[3 * index:3 * index + 3]])
small.putdata([used.index(index) for index in sheet.getdata()])
small.save("small.png", bits=4)
PY
check "  a 16-colour palette of 4 bits" test "$(png_kind small.png)" = "3 4"
check "Pillow, a 16-colour palette" tc from-png small.png small.tsf
check "  brings the set back byte for byte" same small.tsf few.tsf

echo "== a tile exported as F1 does, saved back by ImageMagick"
tc pcx castle.tsf 3 tile.pcx >/dev/null
for kind in plain rgb; do
  if [ "$kind" = rgb ]; then convert tile.pcx -type TrueColor tile-$kind.pcx; else convert tile.pcx tile-$kind.pcx; fi
  cp castle.tsf added-$kind.tsf
  check "ImageMagick, $kind: from-pcx adds it as tile 8" tc from-pcx tile-$kind.pcx added-$kind.tsf 8
  tc pcx added-$kind.tsf 8 again-$kind.pcx >/dev/null
  check "  which F1 exports as the same file" same again-$kind.pcx tile.pcx
done
check "  (the RGB save has three planes)" "$python" -c 'import sys; sys.exit(open("tile-rgb.pcx", "rb").read()[65] != 3)'

echo "== a palette through GIMP's format and back"
"$python" - <<'PY'
from PIL import Image
colours = Image.open("castle.png").getpalette()[:768]
lines = ["GIMP Palette", "Name: castle", "Columns: 16", "#"]
lines += ["%3d %3d %3d\tUntitled" % tuple(colours[3 * n:3 * n + 3]) for n in range(256)]
open("castle.gpl", "w").write("\n".join(lines) + "\n")
PY
tc palette castle.gpl back.pal >/dev/null
check "sheet -> GPL -> palette: the palette unchanged" same back.pal alt.pal
tc to-png castle.tsf again.png --columns 4 --palette back.pal >/dev/null
check "  -> sheet: the sheet unchanged" same again.png castle.png

# A Tiled map of 4x2 cells through the tileset TSX: write_map FILE TSX FIRST_ROW SECOND_ROW (the
# rows as Tiled's CSV, tile numbers from 1, 0 for an empty cell).
write_map() {
  cat >"$1" <<TMX
<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="4" height="2" tilewidth="16" tileheight="16" infinite="0" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" source="$2"/>
 <layer id="1" name="ground" width="4" height="2">
  <data encoding="csv">
$3
$4
</data>
 </layer>
</map>
TMX
}

echo "== Tiled draws a map through the written tileset"
mkdir sheets maps
tc to-png castle.tsf sheets/castle.png --columns 4 --tsx maps/castle.tsx --transparent 5 >/dev/null
write_map maps/map.tmx castle.tsx "1,2,3,4," "7,6,5,1"
QT_QPA_PLATFORM=offscreen tmxrasterizer maps/map.tmx drawn.png 2>/dev/null
check "tmxrasterizer: every pixel is its tile's colour, colour 5 transparent" "$python" - <<'PY'
import struct, sys
from PIL import Image
values = struct.unpack("<768h", open("alt.pal", "rb").read())
widen = lambda v: (v << 2) | (v >> 4)
colours = [tuple(widen(values[3 * n + c]) for c in range(3)) for n in range(256)]
data = open("castle.tsf", "rb").read()
tile = lambda k: struct.unpack_from("<256h", data, 3 + 512 * k)
drawn = Image.open("drawn.png").convert("RGBA")
if drawn.size != (64, 32):
    sys.exit("drawn %s, not 64 x 32" % (drawn.size,))
for cell, gid in enumerate([1, 2, 3, 4, 7, 6, 5, 1]):
    values16 = tile(gid - 1)
    for i, index in enumerate(values16):
        x, y = cell % 4 * 16 + i % 16, cell // 4 * 16 + i // 16
        red, green, blue, alpha = drawn.getpixel((x, y))
        if index == 5:
            wrong = alpha != 0
        else:
            wrong = alpha != 255 or (red, green, blue) != colours[index]
        if wrong:
            sys.exit("pixel %d, %d: %s for colour %d" % (x, y, (red, green, blue, alpha), index))
PY

echo "== colour 5 transparent: GIMP, pngquant, ImageMagick and Tiled's render bring the set back"
tc to-png castle.tsf clear.png --columns 4 --transparent 5 --tsx clear.tsx >/dev/null
# One GIMP process saves every copy: it takes seconds to start. Its own settings go to a folder
# of the test's; -d and -f leave out brushes, palettes and fonts it does not need here.
mkdir gimp-home
HOME="$work/gimp-home" gimp -i -d -f -b '(begin
  (define (resave in out rgb)
    (let* ((image (car (gimp-file-load RUN-NONINTERACTIVE in in))))
      (if (= rgb 1) (gimp-image-convert-rgb image))
      (file-png-save-defaults RUN-NONINTERACTIVE image (car (gimp-image-get-active-drawable image)) out out)
      (gimp-image-delete image)))
  (resave "clear.png" "gimp-indexed.png" 0)
  (resave "clear.png" "gimp-rgba.png" 1))' -b '(gimp-quit 0)' </dev/null >gimp.log 2>&1 || cat gimp.log >&2
check "GIMP, indexed: it moves the transparent entry to index 0" "$python" -c '
import sys
from PIL import Image
sys.exit(Image.open("gimp-indexed.png").info.get("transparency") != 0)'
check "  from-png by the sheet's own record" tc from-png gimp-indexed.png gimp-indexed.tsf
check "  brings the set back byte for byte" same gimp-indexed.tsf castle.tsf
check "GIMP, as RGBA" test "$(png_kind gimp-rgba.png)" = "6 8"
check "  from-png" tc from-png gimp-rgba.png gimp-rgba.tsf
check "  brings the set back byte for byte" same gimp-rgba.tsf castle.tsf
pngquant --force --output quant.png 256 -- clear.png
check "pngquant: from-png" tc from-png quant.png quant.tsf
check "  brings the set back byte for byte" same quant.tsf castle.tsf
convert clear.png -strip clear-stripped.png
check "ImageMagick -strip (every record dropped): from-png with the tileset" \
  tc from-png clear-stripped.png clear-stripped.tsf --tsx clear.tsx
check "  brings the set back byte for byte" same clear-stripped.tsf castle.tsf
# Tiled draws the tiles in the sheet's own order, the eighth cell empty.
write_map render.tmx clear.tsx "1,2,3,4," "5,6,7,0"
QT_QPA_PLATFORM=offscreen tmxrasterizer render.tmx render.png 2>/dev/null
check "tmxrasterizer's render: from-png with the tileset" tc from-png render.png render.tsf --tsx clear.tsx
check "  brings the set back byte for byte" same render.tsf castle.tsf

if [ "$failures" -ne 0 ]; then
  echo "$failures round trips through real programs failed" >&2
  exit 1
fi
echo "round trips through real programs: all exact"
