#!/usr/bin/env bash
# Tessoly installed as a desktop program, checked with the tools the desktop and Debian use:
#   tests/install/install_test.sh BUILD_FOLDER
# BUILD_FOLDER holds a complete build (tessoly, tessoly-convert and the packaging files). The
# installed tree goes into a scratch folder (DESTDIR) and is then moved, so that everything found
# must be found relative to the programs. Needs (Debian): desktop-file-utils appstream
# shared-mime-info xdg-utils libglib2.0-bin lintian dpkg-dev man-db xvfb xdotool.
# Ends with "N passed, M failed"; exits 1 on a failure.
set -uo pipefail

if [ $# -ne 1 ] || [ ! -x "$1/tessoly" ] || [ ! -x "$1/tessoly-convert" ]; then
  echo "usage: $0 BUILD_FOLDER (with tessoly and tessoly-convert built)" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
limit=30  # seconds any one wait may take
passed=0
failed=0
started=()
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessoly-install.XXXXXX")"

cleanup() {
  for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# shellcheck source=../support/checks.sh
. "$here/../support/checks.sh"

quiet() { "$@" >"$scratch/last.log" 2>&1 || { cat "$scratch/last.log"; return 1; }; }
no_output() { local out; out="$("$@" 2>&1)"; [ -z "$out" ] || { echo "$out"; return 1; }; }

# A set of `count` tiles whose values are colours (high bytes 0): pixel i of tile k is (k + i) mod 256.
write_set() {
  local count="$1" file="$2"
  python3 - "$count" "$file" <<'PY'
import struct, sys
count = int(sys.argv[1])
data = struct.pack('<hB', count, 0)
for k in range(count):
    data += b''.join(struct.pack('<h', (k + i) % 256) for i in range(256))
open(sys.argv[2], 'wb').write(data)
PY
}

# The width and height a PNG's header gives, as "W x H"; nothing for a file that is no PNG.
png_size() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read(24)
if data[:8] == b'\x89PNG\r\n\x1a\n':
    print('%d x %d' % struct.unpack('>II', data[16:24]))
PY
}

# --- the installed tree, then moved -----------------------------------------------------------
echo "== install into a DESTDIR, then move the tree"
quiet env DESTDIR="$scratch/dest" cmake --install "$build" --prefix /usr
mkdir -p "$scratch/moved"
mv "$scratch/dest/usr" "$scratch/moved/prefix"
root="$scratch/moved/prefix"
share="$root/share"
check "both programs are installed" test -x "$root/bin/tessoly" -a -x "$root/bin/tessoly-convert"
check "the shipped font and palette are in share/tessoly" \
  test -s "$share/tessoly/fontdata.dat" -a "$(stat -c %s "$share/tessoly/alt.pal" 2>/dev/null)" = 1536

# --- desktop entry and metainfo --------------------------------------------------------------
echo "== the desktop entry and the AppStream metainfo"
desktop=("$share"/applications/*.desktop)
check "desktop-file-validate accepts the entry" quiet desktop-file-validate "${desktop[0]}"
check "the entry opens a file with tessoly" grep -qx 'Exec=tessoly --message-box %f' "${desktop[0]}"
check "appstreamcli validate accepts the metainfo" quiet appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml

# --- the tile set type -----------------------------------------------------------------------
echo "== the tile set type: update-mime-database and xdg-mime"
mime_home="$scratch/xdg"
mkdir -p "$mime_home/mime/packages"
cp "$share/mime/packages/tessoly.xml" "$mime_home/mime/packages/"
check "update-mime-database takes the type" quiet update-mime-database "$mime_home/mime"
files="$scratch/files"
mkdir -p "$files"
write_set 5 "$files/castle.tsf"
cp "$files/castle.tsf" "$files/castle.bin"
write_set 1 "$files/one.bin"
python3 -c "import sys; open(sys.argv[1], 'wb').write(bytes(515))" "$files/zeros.bin"  # a count of 0
cp "$files/castle.tsf" "$files/colour300.bin"
printf '\x2c\x01' | dd of="$files/colour300.bin" bs=1 seek=5 conv=notrunc status=none  # value 1 is 300
python3 -c "import sys; open(sys.argv[1], 'w').write('Some notes about castles.\n' * 40)" "$files/notes.bin"
# GNOME's way: gio reads the type database of XDG_DATA_HOME and XDG_DATA_DIRS, as file managers do.
filetype() {
  XDG_DATA_HOME="$mime_home" XDG_DATA_DIRS="$mime_home" XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$1" 2>/dev/null
}
type_is() { [ "$(filetype "$1")" = "$2" ]; }
type_is_not() { local got; got="$(filetype "$1")"; [ -n "$got" ] && [ "$got" != "$2" ]; }
tileset=application/x-tessoly-tileset
check "a .tsf is a tile set by its name" type_is "$files/castle.tsf" "$tileset"
for name in castle.bin one.bin; do
  check "a set named $name is a tile set by its content" type_is "$files/$name" "$tileset"
done
for name in zeros.bin colour300.bin notes.bin; do
  check "$name is no tile set by its content" type_is_not "$files/$name" "$tileset"
done

# --- the thumbnailer -------------------------------------------------------------------------
echo "== the thumbnailer, run as its .thumbnailer file gives it"
thumbnailer="$share/thumbnailers/tessoly.thumbnailer"
exec_line="$(sed -n 's/^Exec=//p' "$thumbnailer")"
check "the thumbnailer names its type" grep -qx "MimeType=$tileset;" "$thumbnailer"
run_thumbnailer() {  # run_thumbnailer INPUT OUTPUT SIZE: the Exec line with %i, %o and %s put in
  local -a words=()
  read -ra words <<<"$exec_line"
  local i
  for i in "${!words[@]}"; do
    case "${words[$i]}" in
      %i) words[$i]="$1" ;;
      %o) words[$i]="$2" ;;
      %s) words[$i]="$3" ;;
    esac
  done
  PATH="$root/bin:$PATH" "${words[@]}" 2>"$scratch/thumbnailer.err"
}
check "a set gives a PNG of the size asked for" run_thumbnailer "$files/castle.tsf" "$scratch/thumb.png" 128 &&
  check "the PNG is 128 x 128" [ "$(png_size "$scratch/thumb.png")" = "128 x 128" ]
head -c 2000 "$files/castle.tsf" >"$files/damaged.tsf"
failed_cleanly() {  # failed_cleanly STATUS PICTURE: status 1, one line on standard error, no picture
  [ "$1" -eq 1 ] && [ "$(wc -l <"$scratch/thumbnailer.err")" -eq 1 ] && [ ! -e "$2" ]
}
for name in damaged.tsf notes.bin; do
  run_thumbnailer "$files/$name" "$scratch/$name.png" 128
  status=$?
  check "$name fails cleanly: status 1, one line, no picture (was $status)" failed_cleanly "$status" "$scratch/$name.png"
done

# --- manual pages and completion -------------------------------------------------------------
echo "== manual pages and bash completion"
for page in tessoly tessoly-convert; do
  file="$share/man/man1/$page.1.gz"
  check "man renders $page without warnings" no_output env MANWIDTH=80 sh -c 'man --warnings -l "$1" >/dev/null' _ "$file"
  check "the $page page says what it is" sh -c 'MANWIDTH=80 man -l "$1" 2>/dev/null | grep -q "^NAME"' _ "$file"
done
check "the completion offers the thumbnail command" bash -c '
  source /usr/share/bash-completion/bash_completion 2>/dev/null || _init_completion() { cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD-1]}; words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; }
  source "$1"
  COMP_WORDS=(tessoly-convert thu); COMP_CWORD=1
  _tessoly_convert
  [ "${COMPREPLY[*]}" = thumbnail ]' _ "$share/bash-completion/completions/tessoly-convert"

# --- the Debian package ----------------------------------------------------------------------
echo "== the Debian package: cpack and lintian"
if quiet cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/deb"; then
  deb=("$scratch"/deb/tessoly_*.deb)
  check "cpack makes one .deb" [ -f "${deb[0]}" ]
  check "its dependencies come from the binaries (libsdl2, libpng)" \
    sh -c 'dpkg-deb -f "$1" Depends | grep -q libsdl2 && dpkg-deb -f "$1" Depends | grep -q libpng' _ "${deb[0]}"
  # Warnings and notes are shown; an error fails.
  lintian --fail-on error "${deb[0]}" >"$scratch/lintian.log" 2>&1
  status=$?
  grep -v '^running with root privileges' "$scratch/lintian.log"
  check "lintian finds no error (was $status)" [ "$status" -eq 0 ]
else
  check "cpack makes a .deb" false
fi

# --- the moved editor under Xvfb --------------------------------------------------------------
echo "== the moved editor in a real X server"
if ! start_xvfb 1024x768x24; then
  check "Xvfb starts" false
else
  home="$scratch/home"
  mkdir -p "$home/.config"
  echo 'XDG_DOCUMENTS_DIR="$HOME/My Documents"' >"$home/.config/user-dirs.dirs"
  program_pid=""
  window=""
  # Starts the moved editor with the arguments in a folder that is none of the places it works
  # in, and waits for its window. SDL's X11 driver now and then cannot open the display at the
  # first try: the program tries again itself, and a start that still ends without a window is
  # tried once more, so that the test does not fail for it.
  start_editor() {
    local attempt
    for attempt in 1 2 3; do
      (cd "$scratch" && HOME="$home" XDG_CONFIG_HOME= SDL_VIDEODRIVER=x11 exec "$root/bin/tessoly" --scale 2 "$@" \
        >"$scratch/stdout" 2>"$scratch/stderr") &
      program_pid=$!
      started+=("$program_pid")
      window="$(timeout "$limit" xdotool search --sync --all --onlyvisible --pid "$program_pid" --name '^Tessoly$' |
        head -n1)"
      [ -n "$window" ] && break
      kill -KILL "$program_pid" 2>/dev/null
      wait "$program_pid" 2>/dev/null
      echo "(no window at try $attempt: $(cat "$scratch/stderr"))"
    done
    [ -n "$window" ] || return 1
    timeout "$limit" xdotool windowfocus "$window"
  }
  quit_editor() {  # "q", the closing screen's key, and the program's exit status
    timeout "$limit" xdotool type q
    timeout "$limit" xdotool key space
    local deadline=$((SECONDS + limit))
    while kill -0 "$program_pid" 2>/dev/null && [ "$(awk '{print $3}' "/proc/$program_pid/stat" 2>/dev/null)" != Z ]; do
      [ "$SECONDS" -ge "$deadline" ] && { kill -KILL "$program_pid"; break; }
      sleep 0.05
    done
    wait "$program_pid" 2>/dev/null
  }

  fresh="$scratch/fresh folder"
  mkdir -p "$fresh"
  cp "$files/castle.tsf" "$fresh/castle.tsf"
  if check "the editor opens a window for a set named on its command line" start_editor "$fresh/castle.tsf"; then
    check "the shipped font is copied into the set's folder" wait_until same_bytes "$fresh/fontdata.dat" "$share/tessoly/fontdata.dat"
    check "the shipped palette is copied into the set's folder" same_bytes "$fresh/alt.pal" "$share/tessoly/alt.pal"
    check "the set is loaded: it is the work file while the editor runs" wait_until same_bytes "$fresh/default.tsf" "$files/castle.tsf"
    quit_editor
    status=$?
    check "\"q\" ends the editor with status 0 (was $status)" [ "$status" -eq 0 ]
    check "the set is back under its name, byte for byte" same_bytes "$fresh/castle.tsf" "$files/castle.tsf"
    check "no work file is left in the folder where it started" [ ! -e "$scratch/default.tsf" ]
  fi

  if check "the editor opens a window with no argument" start_editor; then
    own="$home/My Documents/Tessoly"
    check "it works in Tessoly in the documents folder, made with the shipped files" \
      wait_until same_bytes "$own/fontdata.dat" "$share/tessoly/fontdata.dat"
    check "its work file is there" wait_until [ -e "$own/default.tsf" ]
    quit_editor
    status=$?
    check "\"q\" ends it with status 0 (was $status)" [ "$status" -eq 0 ]
  fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
