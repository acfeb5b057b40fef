#!/usr/bin/env bash
# The real program in a real X server: Xvfb on a free display, the program driven by xdotool as a
# user drives it, and the files it leaves checked byte by byte.
#
#   tests/e2e/window_test.sh PATH/TO/tessoly
#
# Needs Xvfb, xdotool, a C compiler and the X11 headers (Debian: xvfb xdotool build-essential
# libx11-dev). Every wait has a time limit, so the test cannot hang; Xvfb, the programs and the
# scratch folder are removed on every path. Ends with "N passed, M failed"; exits 1 on a failure.
set -uo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH/TO/tessoly" >&2
  exit 2
fi
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
data="$here/../../data"

limit=30     # seconds any one wait may take: generous, for a loaded 2-core machine
scale=2      # the window is 640x400; screen pixel (x, y) is window pixel (2x, 2y)
passed=0
failed=0
program_pid=""
started=()  # every program started, for the clean-up
window=""
status=""
run_as=""  # a command prefix that starts the program as another user
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessoly-e2e.XXXXXX")"

running() {  # a live process, not a zombie waiting to be reaped
  local state
  [ -n "$1" ] && [ -r "/proc/$1/stat" ] || return 1
  read -r _ _ state _ <"/proc/$1/stat" 2>/dev/null || return 1
  [ "$state" != Z ]
}

cleanup() {
  for pid in "${started[@]}"; do
    running "$pid" && kill -KILL "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# shellcheck source=../support/checks.sh
. "$here/../support/checks.sh"

size_is() { [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq "$2" ]; }
missing() { [ ! -e "$1" ]; }

xdo() { timeout "$limit" xdotool "$@"; }

# The first display number from FIRST to LAST that no X server uses.
free_display() {
  local n
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  echo "$n"
}

# A server of a test's own on display N, for a test that starts or ends it: sets own_xvfb and
# waits until it accepts clients.
own_xvfb=""
start_own_xvfb() {
  Xvfb ":$1" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -r 3>"$scratch/xvfb-$2.display" \
    >"$scratch/xvfb-$2.log" 2>&1 &
  own_xvfb=$!
  started+=("$own_xvfb")
  wait_until grep -qs '^[0-9][0-9]*$' "$scratch/xvfb-$2.display"
}

# A fresh folder holding the shipped font and palette.
new_folder() {
  local folder="$scratch/$1"
  mkdir -p "$folder"
  cp "$data/fontdata.dat" "$data/alt.pal" "$folder/"
  echo "$folder"
}

# Starts the program in a folder and waits for its window: sets program_pid and window.
start_program() {
  local folder="$1"
  # shellcheck disable=SC2086 # run_as is a command prefix of several words, or nothing
  (cd "$folder" && SDL_VIDEODRIVER=x11 exec $run_as "$program" --scale "$scale" . >"$scratch/stdout" 2>"$scratch/stderr") &
  program_pid=$!
  started+=("$program_pid")
  # Its own window: after a kill, the X server may list the old one for a moment.
  window="$(xdo search --sync --all --onlyvisible --pid "$program_pid" --name "^Tessoly$" | head -n1)"
  [ -n "$window" ] || return 1
  # No window manager: keys go to the focused window, and the pointer rests inside it.
  xdo windowfocus "$window"
  xdo mousemove --window "$window" 320 200
}

# Sets `box` to a message box on the display (a dialog window: the editor's own window is not
# one) while the process PID is still running; false until there is one or the process ended.
message_box_shown_by() {
  local w
  for w in $(xdotool search --class '' 2>/dev/null); do
    if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
      box="$w"
      return 0
    fi
  done
  ! running "$1"
}

# Waits for the program to end and sets `status` to its exit status (124 when it did not end in
# time and was killed). Runs in this shell, which alone can collect the status of its child.
ended() { ! running "$program_pid"; }
wait_for_end() {
  if wait_until ended; then
    wait "$program_pid" 2>/dev/null
    status=$?
  else
    kill -KILL "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    status=124
  fi
  program_pid=""
}

# Clicks with the left button at screen pixel (x, y), the middle of its window pixels.
click_at() {
  xdo mousemove --window "$window" $((scale * $1 + 1)) $((scale * $2 + 1)) click 1
}

# Picks the colour of the swatch at screen pixel (SWATCH_X, 4), paints cell (U, V) of the grid
# with it and moves the pointer out of the tile's way.
paint_cell() {
  click_at "$1" 4
  click_at $((10 * $2 + 5)) $((10 * $3 + 5))
  xdo mousemove --window "$window" 600 380
}

# "q", then the closing screen's key, and the wait for the end.
quit_by_q() {
  xdo type "q"
  xdo key space
  wait_for_end
}

# The 2-byte value at pixel (U, V) of record K of a file, as " low high".
value_at() { od -An -tu1 -j $((3 + 512 * $4 + 2 * (16 * $3 + $2))) -N2 "$1" | tr -s ' '; }

# The keys of a typed answer: the text, then Enter.
answer() {
  xdo type --delay 20 "$1"
  xdo key Return
}

closing_lines_shown() {
  [ "$(wc -l <"$scratch/stdout")" -eq 12 ] &&
    [ "$(head -n1 "$scratch/stdout")" = "Thanks for using Tessoly ver 1.0!" ] &&
    [ "$(tail -n1 "$scratch/stdout")" = "Hit any key to exit." ]
}

show_failure_details() {
  echo "--- the program's standard error:"
  cat "$scratch/stderr"
  echo "--- the folder:"
  ls -l "$1"
}

# A tile set of 3 tiles whose values all differ, with a byte 2 the editor never writes.
write_three_tile_set() {
  local bytes='\x03\x00\x5a' i
  for ((i = 0; i < 768; i++)); do
    bytes+="$(printf '\\x%02x\\x%02x' $(((i * 7 + 3) % 256)) $((i / 256)))"
  done
  printf '%b' "$bytes" >"$1"
}

compile_close_helper() {
  cc -O2 -o "$scratch/close_window" "$here/close_window.c" -lX11 || {
    echo "cannot build the close-window helper (needs a C compiler and libx11-dev)" >&2
    exit 1
  }
}

# --- 1: pick, paint, add a tile, save, load, close the window ------------------------------
paint_save_load_close() {
  echo "== paint, save, load, close the window"
  local folder failed_before=$failed
  folder="$(new_folder paint)"
  check "the window opens" start_program "$folder" || return

  # The swatch at (240, 4) is colour 1; cell (5, 3) of the grid covers pixels 50..59 x 30..39.
  click_at 240 4
  click_at 55 35
  xdo mousemove --window "$window" 600 380
  xdo type "+"
  xdo type "s"
  answer "e2e.tsf"
  xdo key space  # the message after the save waits for a key
  check "the set is saved: header and tileCount + 2 records" wait_until size_is "$folder/e2e.tsf" 2051
  cp "$folder/e2e.tsf" "$scratch/saved.tsf" 2>/dev/null

  local expected="$scratch/expected.tsf"
  { printf '\x02\x00\x00'; head -c $((4 * 512)) /dev/zero; } >"$expected"
  printf '\x01' | dd of="$expected" bs=1 seek=$((3 + 2 * (16 * 3 + 5))) conv=notrunc status=none
  check "the saved set: count 2, the painted pixel in colour 1 at (5, 3), every other value 0" \
    same_bytes "$scratch/saved.tsf" "$expected"

  xdo type "l"
  answer "e2e.tsf"
  # The loaded set becomes the work file; an empty file keeps its name's place.
  check "the load makes the set the work file" wait_until size_is "$folder/default.tsf" 2051
  check "an empty placeholder keeps the loaded name" wait_until size_is "$folder/e2e.tsf" 0

  "$scratch/close_window" "$window"
  wait_for_end
  check "closing the window ends the program with status 0 (was $status)" [ "$status" -eq 0 ]
  check "the closing lines are printed on standard output" closing_lines_shown
  check "the loaded set is handed back to its name, count in its header" \
    same_bytes "$folder/e2e.tsf" "$scratch/saved.tsf"
  check "no work file is left behind" missing "$folder/default.tsf"
  [ "$failed" -eq "$failed_before" ] || show_failure_details "$folder"
}

# --- 2: killed after a load, an ordinary run, a third start: the set is back under its name ---
killed_after_load() {
  echo "== killed after a load, then an ordinary run with a move and q, then a third start"
  local folder failed_before=$failed
  folder="$(new_folder killed)"
  write_three_tile_set "$folder/kept.tsf"
  cp "$folder/kept.tsf" "$scratch/kept.tsf"
  check "the window opens" start_program "$folder" || return

  xdo type "l"
  answer "kept.tsf"
  check "the load makes the set the work file" wait_until same_bytes "$folder/default.tsf" "$scratch/kept.tsf"
  kill -KILL "$program_pid"
  wait "$program_pid" 2>/dev/null  # at once: the shell reports the kill unless it collects it
  program_pid=""

  check "the window opens again" start_program "$folder" || return
  check "the next start puts the set back under its name, byte for byte" \
    wait_until same_bytes "$folder/kept.tsf" "$scratch/kept.tsf"
  xdo key space  # the message that says what was recovered
  xdo type "+"
  quit_by_q
  check "\"q\" and a key end the program with status 0 (was $status)" [ "$status" -eq 0 ]
  check "the closing lines are printed on standard output" closing_lines_shown

  check "the window opens a third time" start_program "$folder" || return
  quit_by_q
  check "after the third start the set is still under its name" same_bytes "$folder/kept.tsf" "$scratch/kept.tsf"
  check "no backup replaced anything: blank tiles need none" missing "$folder/default.bak"
  [ "$failed" -eq "$failed_before" ] || show_failure_details "$folder"
}

# --- 3: every signal that would end the program, after a load, is a quit request: the set goes
# back to its name
signals_after_load() {
  local signal folder failed_before
  for signal in TERM HUP QUIT USR1 USR2 ALRM VTALRM PROF PIPE XCPU PWR; do
    echo "== SIG$signal after a load"
    failed_before=$failed
    folder="$(new_folder "signal-$signal")"
    write_three_tile_set "$folder/kept.tsf"
    check "the window opens" start_program "$folder" || continue

    xdo type "l"
    answer "kept.tsf"
    check "the load makes the set the work file" wait_until same_bytes "$folder/default.tsf" "$scratch/kept.tsf"
    kill -"$signal" "$program_pid"
    wait_for_end
    check "SIG$signal ends the program with status 0 (was $status)" [ "$status" -eq 0 ]
    check "the closing lines are printed on standard output" closing_lines_shown
    check "the set is handed back to its name, byte for byte" same_bytes "$folder/kept.tsf" "$scratch/kept.tsf"
    check "no work file is left behind" missing "$folder/default.tsf"
    [ "$failed" -eq "$failed_before" ] || show_failure_details "$folder"
  done
}

# --- 4: the tile painted after the last move goes back with the set at "q" ---------------------
quit_after_painting_a_loaded_tile() {
  echo "== paint a loaded set's tile, then q"
  local folder failed_before=$failed
  folder="$(new_folder painted)"
  write_three_tile_set "$folder/kept.tsf"
  check "the window opens" start_program "$folder" || return
  xdo type "l"
  answer "kept.tsf"
  check "the load makes the set the work file" wait_until size_is "$folder/kept.tsf" 0
  paint_cell 240 5 3  # colour 1 at pixel (5, 3)
  quit_by_q
  check "\"q\" ends the program with status 0 (was $status)" [ "$status" -eq 0 ]
  check "the painted pixel is in the set handed back" [ "$(value_at "$folder/kept.tsf" 5 3 0)" = " 1 0" ]
  [ "$failed" -eq "$failed_before" ] || show_failure_details "$folder"
}

# --- 5: an ordinary user's F1 over a read-only file: refused, the file kept ---------------------
read_only_file_as_nobody() {
  echo "== F1 over a read-only file, as the user nobody"
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: needs root to run the program as nobody"
    return
  fi
  local folder failed_before=$failed
  chmod 755 "$scratch"
  folder="$(new_folder read-only)"
  printf 'old' >"$folder/ro.pcx"
  chown -R nobody:nogroup "$folder"
  chmod 444 "$folder/ro.pcx"
  chown root:root "$folder/alt.pal"  # the start-up palette is only read: a read-only one serves
  chmod 444 "$folder/alt.pal"
  run_as="setpriv --reuid=nobody --regid=nogroup --clear-groups"
  check "the window opens for nobody" start_program "$folder"
  run_as=""
  [ -n "$program_pid" ] && running "$program_pid" || return
  xdo key F1
  answer "ro.pcx"
  sleep 0.5
  xdo key space  # the failure message
  quit_by_q
  check "the program ends with status 0 (was $status)" [ "$status" -eq 0 ]
  check "the read-only file is kept as it was" [ "$(cat "$folder/ro.pcx")" = old ]
  check "no scratch file is left" [ -z "$(find "$folder" -name '.tessoly-*')" ]
  [ "$failed" -eq "$failed_before" ] || show_failure_details "$folder"
}

# --- 6: the X server answers only after the program has started: the program tries again --------
late_display() {
  echo "== the X server comes up after the program started"
  local n late_xvfb folder failed_before=$failed
  n="$(free_display 150 199)"
  folder="$(new_folder late)"
  (cd "$folder" && DISPLAY=":$n" SDL_VIDEODRIVER=x11 exec "$program" --scale "$scale" . >"$scratch/stdout" \
    2>"$scratch/stderr") &
  program_pid=$!
  started+=("$program_pid")
  sleep 0.3  # the program's first try finds no server
  start_own_xvfb "$n" late
  late_xvfb=$own_xvfb
  window="$(DISPLAY=":$n" xdo search --sync --all --onlyvisible --pid "$program_pid" --name "^Tessoly$" | head -n1)"
  check "the window opens once the X server answers" [ -n "$window" ]
  kill -TERM "$program_pid" 2>/dev/null
  wait_for_end
  check "SIGTERM ends the program with status 0 (was $status)" [ "$status" -eq 0 ]
  kill "$late_xvfb" 2>/dev/null
  wait "$late_xvfb" 2>/dev/null
  [ "$failed" -eq "$failed_before" ] || show_failure_details "$folder"
}

# --- 7: paint, fill, Ctrl+Z twice, Ctrl+Y once: the screen, then the saved file ---------------
# The colour of screen pixel (x, y) as the window shows it, rrggbb.
screen_colour() {
  "$scratch/window_pixel" "$window" $((scale * $1 + 1)) $((scale * $2 + 1))
}
shows_colour_of() {  # shows_colour_of X Y SWATCH_X SWATCH_Y: the pixel has the swatch's colour
  [ "$(screen_colour "$1" "$2")" = "$(screen_colour "$3" "$4")" ]
}

undo_redo() {
  echo "== paint, fill, Ctrl+Z twice, Ctrl+Y once"
  local folder failed_before=$failed
  cc -O2 -o "$scratch/window_pixel" "$here/window_pixel.c" -lX11 || {
    check "the pixel reader builds (needs a C compiler and libx11-dev)" false
    return
  }
  folder="$(new_folder undo)"
  check "the window opens" start_program "$folder" || return

  # Colour 1 paints cell (5, 3); colour 2 fills the tile; both are taken back, the paint comes back.
  click_at 240 4
  click_at 55 35
  click_at 245 4
  xdo mousemove --window "$window" 600 380
  xdo type "f"
  check "the fill shows" wait_until shows_colour_of 85 85 245 4
  xdo key ctrl+z ctrl+z ctrl+y
  check "cell (5, 3) shows colour 1 again" wait_until shows_colour_of 55 35 240 4
  check "cell (8, 8) shows colour 0 again" shows_colour_of 85 85 235 4
  check "the true-size tile shows colour 1 at (5, 3)" shows_colour_of 195 53 240 4
  check "and colour 0 at (8, 8)" shows_colour_of 198 58 235 4

  xdo type "+"
  xdo type "s"
  answer "undo.tsf"
  xdo key space  # the message after the save waits for a key
  check "the set is saved" wait_until size_is "$folder/undo.tsf" 2051
  local expected="$scratch/expected-undo.tsf"
  { printf '\x02\x00\x00'; head -c $((4 * 512)) /dev/zero; } >"$expected"
  printf '\x01' | dd of="$expected" bs=1 seek=$((3 + 2 * (16 * 3 + 5))) conv=notrunc status=none
  check "the saved set holds the tile as the undo and redo left it" \
    same_bytes "$folder/undo.tsf" "$expected"

  "$scratch/close_window" "$window"
  wait_for_end
  check "closing the window ends the program with status 0 (was $status)" [ "$status" -eq 0 ]
  [ "$failed" -eq "$failed_before" ] || show_failure_details "$folder"
}

# --- 8: the tile of a second run is kept too: each run's tile at "q" is in a file --------------
two_runs_each_paint() {
  echo "== two runs, each paints a tile and ends by q"
  local folder failed_before=$failed
  folder="$(new_folder two-runs)"
  check "the window opens" start_program "$folder" || return
  paint_cell 240 5 3  # colour 1 at pixel (5, 3)
  quit_by_q
  check "the first run ends with status 0 (was $status)" [ "$status" -eq 0 ]
  check "the window opens again" start_program "$folder" || return
  xdo key space       # the note that names the backup
  paint_cell 245 6 3  # colour 2 at pixel (6, 3)
  quit_by_q
  check "the second run ends with status 0 (was $status)" [ "$status" -eq 0 ]
  check "the first run's tile is in the backup" [ "$(value_at "$folder/default-1.bak" 5 3 0)" = " 1 0" ]
  check "the second run's tile is in the work file" [ "$(value_at "$folder/default.tsf" 6 3 0)" = " 2 0" ]
  [ "$failed" -eq "$failed_before" ] || show_failure_details "$folder"
}

# --- 9: one editor a folder; the converter beside it; the lock goes with a killed editor -------
two_editors_and_the_converter() {
  echo "== a second editor and the converter beside an editor with a loaded set, then a kill"
  local folder failed_before=$failed first second second_status converter box
  converter="$(dirname "$program")/tessoly-convert"
  folder="$(new_folder two-editors)"
  write_three_tile_set "$folder/kept.tsf"
  write_three_tile_set "$folder/other.tsf"
  cp "$folder/kept.tsf" "$scratch/kept.tsf"
  check "the window opens" start_program "$folder" || return
  first="$program_pid"
  xdo type "l"
  answer "kept.tsf"
  check "the load makes the set the work file" wait_until same_bytes "$folder/default.tsf" "$scratch/kept.tsf"

  # Started as the desktop starts it: the refusal also comes in a message box, and the editor ends
  # once the box is closed. A start whose box did not come is tried once more (see start_program).
  local try
  for try in 1 2; do
    (cd "$folder" && SDL_VIDEODRIVER=x11 exec timeout "$limit" "$program" --scale "$scale" --message-box . \
      >"$scratch/second.out" 2>"$scratch/second.err") &
    second=$!
    started+=("$second")
    box=""
    wait_until message_box_shown_by "$second"
    [ -n "$box" ] && { xdo windowfocus "$box"; xdo key Return; }
    wait "$second"
    second_status=$?
    [ -n "$box" ] && break
  done
  check "a second editor in the folder says so in a message box" [ -n "$box" ]
  check "and ends with status 1 once it is closed (was $second_status)" [ "$second_status" -eq 1 ]
  check "and says that Tessoly is already open there" \
    grep -q "Tessoly is already open in this folder" "$scratch/second.err"
  check "the loaded set is still the work file" same_bytes "$folder/default.tsf" "$scratch/kept.tsf"
  check "its name still holds the placeholder" size_is "$folder/kept.tsf" 0

  (cd "$folder" && "$converter" info kept.tsf >"$scratch/convert.out" 2>"$scratch/convert.err")
  check "the converter refuses the open set" grep -q "open in Tessoly" "$scratch/convert.err"
  (cd "$folder" && "$converter" to-png other.tsf ./default.tsf --any-name >/dev/null 2>"$scratch/convert.err")
  check "and the work file as an output" grep -q "keeps its work in" "$scratch/convert.err"
  check "the work file is unchanged" same_bytes "$folder/default.tsf" "$scratch/kept.tsf"

  kill -KILL "$first"
  wait "$first" 2>/dev/null
  program_pid=""
  check "after a kill the next editor opens: the lock went with the process" start_program "$folder" || return
  check "and puts the set back under its name" wait_until same_bytes "$folder/kept.tsf" "$scratch/kept.tsf"
  xdo key space
  quit_by_q
  check "it ends with status 0 (was $status)" [ "$status" -eq 0 ]
  [ "$failed" -eq "$failed_before" ] || show_failure_details "$folder"
}

# --- 10: the X server goes away under the program: the work is put away first -------------------
display_lost() {
  echo "== the X server ends while a loaded set has a painted tile"
  local n folder failed_before=$failed
  n="$(free_display 200 249)"
  start_own_xvfb "$n" lost
  folder="$(new_folder display-lost)"
  write_three_tile_set "$folder/kept.tsf"
  local display_before="$DISPLAY"
  DISPLAY=":$n"
  check "the window opens" start_program "$folder" || { DISPLAY="$display_before"; return; }
  xdo type "l"
  answer "kept.tsf"
  check "the load makes the set the work file" wait_until size_is "$folder/kept.tsf" 0
  paint_cell 240 5 3  # colour 1 at pixel (5, 3)
  sleep 0.3
  kill -KILL "$own_xvfb"
  wait "$own_xvfb" 2>/dev/null
  DISPLAY="$display_before"
  wait_for_end
  check "the program ends (status $status) and says the display was lost" \
    grep -q "connection to the display was lost" "$scratch/stderr"
  check "the painted pixel is in the set handed back" [ "$(value_at "$folder/kept.tsf" 5 3 0)" = " 1 0" ]
  check "no work file is left behind" missing "$folder/default.tsf"
  [ "$failed" -eq "$failed_before" ] || show_failure_details "$folder"
}

# --- 11: a fast drag paints every cell the pointer was seen on, and none between ------------------
# The moves are reported while the program is stopped, so that they wait for it all at once.
fast_drag() {
  echo "== a fast drag across the grid's diagonal, stopping on every other cell"
  local folder failed_before=$failed cell moves=() expected=() got=()
  folder="$(new_folder drag)"
  check "the window opens" start_program "$folder" || return
  click_at 240 4  # colour 1
  xdo mousemove --window "$window" $((scale * 5 + 1)) $((scale * 5 + 1)) mousedown 1
  check "the press paints the first cell" wait_until shows_colour_of 2 2 240 4
  for cell in 2 4 6 8 10 12 14; do
    moves+=(mousemove --window "$window" $((scale * (10 * cell + 5) + 1)) $((scale * (10 * cell + 5) + 1)))
  done
  kill -STOP "$program_pid"
  xdo "${moves[@]}"
  kill -CONT "$program_pid"
  xdo mouseup 1
  xdo mousemove --window "$window" 600 380
  quit_by_q
  for cell in $(seq 0 15); do
    got+=("$(value_at "$folder/default.tsf" "$cell" "$cell" 0)")
    if [ $((cell % 2)) -eq 0 ]; then expected+=(" 1 0"); else expected+=(" 0 0"); fi
  done
  check "every cell the pointer stopped on is painted, and none between (${got[*]})" \
    [ "${got[*]}" = "${expected[*]}" ]
  [ "$failed" -eq "$failed_before" ] || show_failure_details "$folder"
}

# --- 12: random sessions in one folder, each ended its own way -------------------------------
# Each session paints a few cells in a colour of its own, on the first tile and now and then on
# the second, saves now and then, and ends by "q", the window closing, a signal or a kill. After
# the next start, every cell the session painted is in one file of the folder; a file the sessions
# never named is as it was, and no file appears that the user did not ask for beside the store's
# own. WINDOW_SEED=N replays a run, WINDOW_SESSIONS=N plays N sessions.

# Starts the program, again when its window did not come (Xvfb now and then loses a first map).
start_program_retrying() {
  local try
  for try in 1 2 3; do
    start_program "$1" && return 0
    kill -KILL "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    echo "   (the window did not open; start $try again)"
  done
  return 1
}

# The side record holds the tile on the screen with value V at cell (U, V): written after a stroke.
side_record_has() { [ "$(od -An -tu1 -j $((5 + 2 * (16 * $2 + $1))) -N2 "$4/default.cur" 2>/dev/null | tr -s ' ')" = " $3 0" ]; }

# Some one file of FOLDER holds colour C at every painted "K U V" of the list.
painted_cells_kept() {
  local folder="$1" colour="$2" file cell k u v all
  shift 2
  for file in "$folder"/*; do
    if [ ! -f "$file" ] || [ -L "$file" ]; then continue; fi
    all=1
    for cell in "$@"; do
      read -r k u v <<<"$cell"
      [ "$(value_at "$file" "$u" "$v" "$k" 2>/dev/null)" = " $colour 0" ] || { all=0; break; }
    done
    [ "$all" -eq 1 ] && return 0
  done
  return 1
}

# Every file of FOLDER is one the sessions may make: the data files, the sentinel, the sets they
# save, the store's own.
only_expected_files() {
  local path name
  for path in "$1"/* "$1"/.[!.]*; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    name="$(basename "$path")"
    case "$name" in
      fontdata.dat | alt.pal | keep.tsf | w[0-2].tsf | default.tsf | default.nam | default.cur) ;;
      default-[0-9]*.bak | default-[0-9]*.pal) ;;
      *) echo "   unexpected file: $name"; return 1 ;;
    esac
  done
}

random_window_sessions() {
  local seed="${WINDOW_SEED:-$((RANDOM * 32768 + RANDOM))}" sessions="${WINDOW_SESSIONS:-24}"
  local folder s i colour cells k u v ending signal log failed_before=$failed
  local signals=(TERM INT HUP QUIT USR1 USR2 ALRM VTALRM PROF PIPE XCPU PWR)
  echo "== $sessions random sessions in the window (WINDOW_SEED=$seed replays them)"
  RANDOM=$seed
  folder="$(new_folder sessions)"
  write_three_tile_set "$folder/keep.tsf"
  cp "$folder/keep.tsf" "$scratch/keep.tsf"
  cells=()
  for ((s = 0; s <= sessions; s++)); do
    check "session $s: the window opens" start_program_retrying "$folder" || break
    if ((s > 0)); then
      # The start has put back what the last session left: its cells are in some file.
      check "session $((s - 1)) ($log): every painted cell is in one file" \
        wait_until painted_cells_kept "$folder" "$colour" "${cells[@]}"
      check "session $((s - 1)): the file no session named is as it was" same_bytes "$folder/keep.tsf" "$scratch/keep.tsf"
      check "session $((s - 1)): no file the user did not ask for" only_expected_files "$folder"
      [ "$failed" -eq "$failed_before" ] || { show_failure_details "$folder"; break; }
    fi
    ((s == sessions)) && { quit_by_q; break; }
    xdo key space  # a start may show what it put back; the key has no command
    colour=$((1 + (s * 37) % 254))
    cells=()
    log="colour $colour:"
    click_at $((234 + (colour % 17) * 5 + 2)) $((2 + (colour / 17) * 5 + 2))
    for ((k = 0; k < 2; k++)); do
      if ((k == 1)); then
        ((RANDOM % 3 == 0)) || break
        xdo type "+"
        log+=" +"
      fi
      for ((i = RANDOM % 3; i >= 0; i--)); do
        u=$((RANDOM % 16)) v=$((RANDOM % 16))
        click_at $((10 * u + 5)) $((10 * v + 5))
        cells+=("$k $u $v")
        log+=" paint $u,$v"
      done
      xdo mousemove --window "$window" 600 380
    done
    if ((RANDOM % 3 == 0)); then
      local name="w$((RANDOM % 3)).tsf"
      xdo type "s"
      answer "$name"
      xdo key space  # the message after the save
      log+=" S $name"
    fi
    # The last cell painted reaches the side record once its stroke is done.
    read -r k u v <<<"${cells[-1]}"
    wait_until side_record_has "$u" "$v" "$colour" "$folder"
    ending=$((RANDOM % 4))
    case $ending in
      0) log+=" q"; quit_by_q ;;
      1) log+=" close"; "$scratch/close_window" "$window"; wait_for_end ;;
      2)
        signal="${signals[RANDOM % ${#signals[@]}]}"
        log+=" SIG$signal"
        kill -"$signal" "$program_pid"
        wait_for_end
        ;;
      3)
        log+=" kill -9"
        kill -KILL "$program_pid"
        wait "$program_pid" 2>/dev/null
        program_pid=""
        status=0
        ;;
    esac
    check "session $s ($log) ends with status 0 (was $status)" [ "$status" -eq 0 ]
  done
}

# --- the set page ("a"): pick a tile, drag one to another place, delete one -------------------
# Tile k of the set is filled with value k + 1. Slot k of the page has its tile at screen pixel
# (32 (k mod 10) + 8, 29 (k div 10) + 12).
set_page_pick_move_delete() {
  echo "== the set page: pick, move, delete"
  local folder failed_before=$failed
  folder="$(new_folder setpage)"
  set_of_filled_tiles "$folder/five.tsf" 5 1 2 3 4 5
  check "the window opens" start_program_retrying "$folder" || return
  xdo type "l"
  answer "five.tsf"
  check "the load makes the set the work file" wait_until size_is "$folder/five.tsf" 0
  xdo type "a"
  click_at 77 17  # slot 2: tile 3 is edited, the page goes
  xdo type "a"
  # A drag from slot 0 to slot 3: tile 1 goes after tile 4.
  xdo mousemove --window "$window" $((scale * 13 + 1)) $((scale * 17 + 1)) mousedown 1
  xdo mousemove --window "$window" $((scale * 109 + 1)) $((scale * 17 + 1))
  xdo mouseup 1
  xdo key Left  # the mark, on the tile moved, goes to the tile before it: tile 4
  xdo type "x"
  xdo key Escape
  xdo mousemove --window "$window" 600 380
  quit_by_q
  check "\"q\" ends the program with status 0 (was $status)" [ "$status" -eq 0 ]
  set_of_filled_tiles "$scratch/expected.tsf" 4 2 3 1 5
  check "the set handed back is rearranged, byte for byte" cmp -s "$folder/five.tsf" "$scratch/expected.tsf"
  [ "$failed" -eq "$failed_before" ] || { show_failure_details "$folder"; od -An -tu1 -w512 "$folder/five.tsf" | cut -c1-20; }
}

# A set file: FILE COUNT VALUE...: the count, byte 2 of 0x5a, then one tile a value, every pixel that value.
set_of_filled_tiles() {
  local file="$1" count="$2" value hex record i
  shift 2
  printf '%b' "\\x$(printf %02x $((count % 256)))\\x$(printf %02x $((count / 256)))\\x5a" >"$file"
  for value in "$@"; do
    hex="$(printf %02x "$value")"
    record=""
    for ((i = 0; i < 256; i++)); do record+="\\x$hex\\x00"; done
    printf '%b' "$record" >>"$file"
  done
}

compile_close_helper
start_xvfb 1024x768x24 || { echo "0 passed, 1 failed"; exit 1; }
paint_save_load_close
killed_after_load
signals_after_load
quit_after_painting_a_loaded_tile
read_only_file_as_nobody
late_display
undo_redo
two_runs_each_paint
two_editors_and_the_converter
display_lost
fast_drag
set_page_pick_move_delete
random_window_sessions

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
