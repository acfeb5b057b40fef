#!/usr/bin/env bash
# The live link with the real Tiled: Tessoly started with --live on a set, Tiled showing a map
# through the set's linked tileset, a cell painted in Tessoly's window, and Tiled's window seen to
# change by itself within a few seconds (screenshots compared). tmxrasterizer then draws the map
# with the new pixel.
#
#   tests/e2e/live_tiled_test.sh PATH/TO/tessoly
#
# Needs Xvfb, xdotool, Tiled (tiled, tmxrasterizer), ImageMagick (import, convert) and python3. Every
# wait has a time limit; Xvfb, the programs and the scratch folder are removed on every path.
# Ends with "N passed, M failed"; exits 1 on a failure.
set -uo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH/TO/tessoly" >&2
  exit 2
fi
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
data="$here/../../data"

limit=30  # seconds any one wait may take: generous, for a loaded 2-core machine
scale=2   # Tessoly's window is 640x400 at the screen's top left
passed=0
failed=0
started=()
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessoly-live.XXXXXX")"

cleanup() {
  local pid
  for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# shellcheck source=../support/checks.sh
. "$here/../support/checks.sh"

xdo() { timeout "$limit" xdotool "$@"; }

if ! start_xvfb 1600x1024x24; then
  echo "0 passed, 1 failed"
  exit 1
fi
# Tiled's settings and its first-start questions stay in the scratch folder.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

folder="$scratch/game"
mkdir -p "$folder"
cp "$data/fontdata.dat" "$data/alt.pal" "$folder/"
# A set of 2 blank tiles.
{ printf '\x02\x00\x00'; head -c 1024 /dev/zero; } >"$folder/castle.tsf"
# A map of 4x4 cells, all tile 1 of the set, through the linked tileset.
cat >"$folder/map.tmx" <<'TMX'
<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="4" height="4" tilewidth="16" tileheight="16" infinite="0" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" source="castle.tsx"/>
 <layer id="1" name="ground" width="4" height="4">
  <data encoding="csv">
1,1,1,1,
1,1,1,1,
1,1,1,1,
1,1,1,1
</data>
 </layer>
</map>
TMX

# Tessoly on the set, linked. SDL sometimes fails to open a display at its first try; the
# program tries again itself, and so does this start.
tessoly_window=""
start_tessoly() {
  (cd "$folder" && SDL_VIDEODRIVER=x11 exec "$program" --scale "$scale" --live castle.tsf \
    >"$scratch/tessoly.out" 2>"$scratch/tessoly.err") &
  tessoly_pid=$!
  started+=("$tessoly_pid")
  tessoly_window="$(xdo search --sync --onlyvisible --pid "$tessoly_pid" --name "^Tessoly$" | head -n1)"
  [ -n "$tessoly_window" ]
}
start_tessoly || { kill -KILL "$tessoly_pid" 2>/dev/null; start_tessoly; }
check "Tessoly's window opens with --live" [ -n "$tessoly_window" ] || { echo "$passed passed, $failed failed"; exit 1; }
check "the link writes castle.png and castle.tsx beside the set" \
  wait_until test -s "$folder/castle.png" -a -s "$folder/castle.tsx"

QT_QPA_PLATFORM=offscreen tmxrasterizer "$folder/map.tmx" "$scratch/before.png" 2>/dev/null
(cd "$folder" && QT_QPA_PLATFORM=xcb exec tiled map.tmx >"$scratch/tiled.out" 2>&1) &
tiled_pid=$!
started+=("$tiled_pid")
tiled_window="$(xdo search --sync --onlyvisible --pid "$tiled_pid" --name "map.tmx" | head -n1)"
check "Tiled's window opens on the map" [ -n "$tiled_window" ]
# Tessoly at the top left and Tiled beside it, so that the screenshots of Tiled's place hold Tiled
# alone.
xdo windowmove "$tessoly_window" 0 0
xdo windowmove "$tiled_window" 650 0
xdo windowsize "$tiled_window" 950 400
# Raw red, green, blue bytes: no date or other chunk that could differ between equal pictures.
tiled_shot() { import -silent -window root -crop 950x400+650+0 +repage -depth 8 "rgb:$1" 2>/dev/null; }
# Keys and the pointer go to Tessoly from now on, so that nothing but the tileset changes Tiled.
xdo windowfocus "$tessoly_window"
xdo mousemove --window "$tessoly_window" 600 380
# Tiled has settled when two screenshots a second apart agree.
settled() {
  tiled_shot "$scratch/a.rgb" && sleep 1 && tiled_shot "$scratch/b.rgb" && cmp -s "$scratch/a.rgb" "$scratch/b.rgb"
}
check "Tiled shows the map and stays still" wait_until settled
cp "$scratch/b.rgb" "$scratch/tiled-before.rgb"

# In Tessoly: the swatch at screen pixel (240, 4) is colour 1; cell (5, 3) of the grid is tile
# pixel (5, 3). The pointer then leaves the tile.
xdo mousemove --window "$tessoly_window" $((scale * 240 + 1)) $((scale * 4 + 1)) click 1
xdo mousemove --window "$tessoly_window" $((scale * 55 + 1)) $((scale * 35 + 1)) click 1
xdo mousemove --window "$tessoly_window" 600 380
painted_at=$SECONDS

# A picture's pixels as raw red, green, blue bytes, for the checks below.
raw() { convert "$1" -alpha off -depth 8 "rgb:$2"; }
changed() { tiled_shot "$scratch/after.rgb" && ! cmp -s "$scratch/after.rgb" "$scratch/tiled-before.rgb"; }
limit=5
check "Tiled's window changes within 5 seconds, without a touch" wait_until changed
limit=30
echo "        (seen after about $((SECONDS - painted_at)) s)"
sleep 1
tiled_shot "$scratch/after.rgb"
# TESSOLY_LIVE_PICTURE=FILE keeps the two windows side by side, as the README shows them.
[ -z "${TESSOLY_LIVE_PICTURE:-}" ] || import -silent -window root -crop 1600x400+0+0 +repage "$TESSOLY_LIVE_PICTURE"
# The map's 16 cells (and the tileset's view of tile 1) each gain the one pixel, nothing else.
check "every pixel that changed in Tiled's window is the stroke's colour 1, at least one a map cell" \
  python3 - "$scratch/tiled-before.rgb" "$scratch/after.rgb" "$folder/alt.pal" <<'PY'
import struct, sys
before, after = (open(name, "rb").read() for name in sys.argv[1:3])
values = struct.unpack("<768h", open(sys.argv[3], "rb").read())
widen = lambda v: (v << 2) | (v >> 4)
one = bytes(widen(values[3 + c]) for c in range(3))
changed = [i for i in range(0, len(after), 3) if after[i:i + 3] != before[i:i + 3]]
if len(changed) < 16:
    sys.exit("%d pixels changed" % len(changed))
wrong = [i for i in changed if after[i:i + 3] != one]
if wrong:
    sys.exit("%d of %d changed pixels are not colour 1" % (len(wrong), len(changed)))
PY

QT_QPA_PLATFORM=offscreen tmxrasterizer "$folder/map.tmx" "$scratch/after-render.png" 2>/dev/null
raw "$scratch/before.png" "$scratch/before.rgb"
raw "$scratch/after-render.png" "$scratch/after-render.rgb"
check "tmxrasterizer draws every cell with the new pixel in colour 1, the rest as before" \
  python3 - "$scratch/before.rgb" "$scratch/after-render.rgb" "$folder/alt.pal" <<'PY'
import struct, sys
before, after = (open(name, "rb").read() for name in sys.argv[1:3])
values = struct.unpack("<768h", open(sys.argv[3], "rb").read())
widen = lambda v: (v << 2) | (v >> 4)
colour = lambda n: bytes(widen(values[3 * n + c]) for c in range(3))
if len(after) != 64 * 64 * 3:
    sys.exit("drawn %d bytes, not 64 x 64 pixels" % len(after))
for y in range(64):
    for x in range(64):
        at = 3 * (64 * y + x)
        want = colour(1) if (x % 16, y % 16) == (5, 3) else colour(0)
        if after[at:at + 3] != want or before[at:at + 3] != colour(0):
            sys.exit("pixel (%d, %d): before %s, after %s, wanted %s" % (x, y, before[at:at + 3], after[at:at + 3], want))
PY

xdo type "q"
xdo key space
check "\"q\" ends Tessoly" wait_until test ! -e "$folder/default.tsf"
check "the set goes back to its name with the stroke" \
  [ "$(od -An -tu1 -j $((3 + 2 * (16 * 3 + 5))) -N1 "$folder/castle.tsf" | tr -d ' ')" = 1 ]
if [ "$failed" -gt 0 ]; then
  echo "--- Tessoly's standard error:"; cat "$scratch/tessoly.err"
  echo "--- Tiled's output:"; cat "$scratch/tiled.out"
  ls -l "$folder"
  mkdir -p "${TESSOLY_E2E_SHOTS:-$scratch}" && cp "$scratch"/*.png "${TESSOLY_E2E_SHOTS:-$scratch}/" 2>/dev/null
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
