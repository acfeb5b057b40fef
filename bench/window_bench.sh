#!/usr/bin/env bash
# The window, measured side by side with a bare SDL2 program (bench/bare_sdl.cpp) in a private
# Xvfb: time from start to the window being mapped, peak memory, CPU while idle, CPU while the
# mouse moves over the window. Prints each figure for both programs and their ratio.
#
#   bench/window_bench.sh [BUILD_DIR]
#
# BUILD_DIR (default build-bench) is configured with -DTESSOLY_BUILD_BENCH=ON and the three
# programs are built there first. Settings from the environment: LAUNCHES (starts timed for each
# program, default 11), IDLE_SECONDS (10), MOVE_SECONDS (10), MOVE_RATE (moves a second, 100),
# SCALE (3: the editor's window is then 960x600, as the bare program's), TESSOLY_OPTIONS (more
# options for the editor, e.g. "--renderer accelerated").
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="$(mkdir -p "${1:-$root/build-bench}" && cd "${1:-$root/build-bench}" && pwd)"
launches="${LAUNCHES:-11}"
idle_seconds="${IDLE_SECONDS:-10}"
move_seconds="${MOVE_SECONDS:-10}"
move_rate="${MOVE_RATE:-100}"
scale="${SCALE:-3}"

cmake --log-level=WARNING -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSOLY_BUILD_BENCH=ON -DTESSOLY_BUILD_TESTS=OFF
cmake --build "$build" --target tessoly bare_sdl x_probe -j2 >/dev/null
probe="$build/bench/x_probe"
read -ra extra <<<"${TESSOLY_OPTIONS:-}"
tessoly=("$build/tessoly" --scale "$scale" "${extra[@]}" .)
bare=("$build/bench/bare_sdl")

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessoly-bench.XXXXXX")"
xvfb_pid=""
pids=()

running() {  # a live process, not a zombie
  local state
  [ -r "/proc/$1/stat" ] || return 1
  read -r _ _ state _ <"/proc/$1/stat" 2>/dev/null || return 1
  [ "$state" != Z ]
}

stop() {  # SIGTERM, then waits up to 10 s for the end, then SIGKILL
  local pid="$1" i
  kill -TERM "$pid" 2>/dev/null || return 0
  for ((i = 0; i < 200; i++)); do
    running "$pid" || return 0
    sleep 0.05
  done
  kill -KILL "$pid" 2>/dev/null || true
}

cleanup() {
  for pid in "${pids[@]}"; do
    running "$pid" && kill -KILL "$pid" 2>/dev/null
  done
  if [ -n "$xvfb_pid" ]; then
    kill -TERM "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for ((i = 0; i < 600; i++)); do
  grep -qs '^[0-9][0-9]*$' "$scratch/display" && break
  sleep 0.05
done
grep -qs '^[0-9][0-9]*$' "$scratch/display" || { cat "$scratch/xvfb.log" >&2; exit 1; }
DISPLAY=":$(head -n1 "$scratch/display")"
export DISPLAY
export SDL_VIDEODRIVER=x11

# The editor runs in a folder of its own holding the shipped font and palette.
mkdir "$scratch/work"
cp "$root/data/fontdata.dat" "$root/data/alt.pal" "$scratch/work/"

# CPU time used so far by all threads of a process, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
now_ns() { date +%s%N; }
# Share of one core in percent: CPU nanoseconds over wall nanoseconds.
percent() { awk -v cpu="$1" -v wall="$2" 'BEGIN { printf "%.2f\n", 100 * cpu / wall }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Starts a program through the probe; sets started_pid, started_ms and started_cpu.
start() {
  local line
  line="$(cd "$scratch/work" && "$probe" launch 30 "$@" 2>>"$scratch/programs.log")" || {
    echo "could not start $1:" >&2
    cat "$scratch/programs.log" >&2
    exit 1
  }
  read -r started_pid started_ms _ started_cpu <<<"$line"  # the window: not needed here
  pids+=("$started_pid")
}

declare -A result
# Times to mapped, alternating the two programs so that a busy moment of the machine hits both.
for ((round = 0; round < launches; round++)); do
  for who in bare tessoly; do
    if [ "$who" = bare ]; then start "${bare[@]}"; else start "${tessoly[@]}"; fi
    echo "$started_ms" >>"$scratch/mapped.$who"
    echo "$started_cpu" >>"$scratch/cpumapped.$who"
    sleep 0.3  # let it finish starting before it is asked to end
    stop "$started_pid"
  done
done
for who in bare tessoly; do
  result[mapped.$who]="$(median <"$scratch/mapped.$who")"
  result[cpumapped.$who]="$(median <"$scratch/cpumapped.$who")"
done

for who in bare tessoly; do
  if [ "$who" = bare ]; then start "${bare[@]}"; else start "${tessoly[@]}"; fi
  pid="$started_pid"
  sleep 1  # start-up done, first frame shown

  cpu0="$(cpu_ns "$pid")" t0="$(now_ns)"
  sleep "$idle_seconds"
  cpu1="$(cpu_ns "$pid")" t1="$(now_ns)"
  result[idle.$who]="$(percent $((cpu1 - cpu0)) $((t1 - t0)))"

  cpu0="$(cpu_ns "$pid")" x0="$(cpu_ns "$xvfb_pid")" t0="$(now_ns)"
  moves="$("$probe" move "$pid" "$move_seconds" "$move_rate")"
  cpu1="$(cpu_ns "$pid")" x1="$(cpu_ns "$xvfb_pid")" t1="$(now_ns)"
  result[moving.$who]="$(percent $((cpu1 - cpu0)) $((t1 - t0)))"
  result[xserver.$who]="$(percent $((x1 - x0)) $((t1 - t0)))"
  result[moves.$who]="$moves"

  result[memory.$who]="$(awk '/^VmHWM:/ { printf "%.1f\n", $2 / 1024 }' /proc/"$pid"/status)"
  stop "$pid"
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
row() {  # row LABEL KEY TARGET
  printf '%-36s %10s %10s %8s   %s\n' "$1" "${result[$2.tessoly]}" "${result[$2.bare]}" \
    "$(ratio "${result[$2.tessoly]}" "${result[$2.bare]}")" "$3"
}

echo "machine: $(nproc) cores, $(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -n1), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "display: Xvfb $(dpkg-query -W -f='${Version}' xvfb 2>/dev/null || echo '?'), no GPU; SDL $(sdl2-config --version 2>/dev/null || echo '?'), software renderer"
echo "tessoly --scale $scale${TESSOLY_OPTIONS:+ $TESSOLY_OPTIONS} and bare_sdl, both 960x600; launches timed: $launches; idle ${idle_seconds} s; moving ${move_seconds} s at ${move_rate}/s (tessoly got ${result[moves.tessoly]} moves, bare ${result[moves.bare]})"
echo
printf '%-36s %10s %10s %8s   %s\n' "" tessoly bare_sdl ratio target
row "time to window mapped, median (ms)" mapped "ratio under 1.5"
row "  CPU used until then, median (ms)" cpumapped "(for information)"
row "peak memory, VmHWM (MB)" memory "ratio under 1.5"
row "CPU while idle (% of a core)" idle "tessoly under 0.5"
row "CPU while the mouse moves (% core)" moving "ratio under 1.2"
row "  X server CPU meanwhile (% core)" xserver "(for information)"
