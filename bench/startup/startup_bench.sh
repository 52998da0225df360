#!/bin/sh
# Start-up benchmark: whole-process runs of the game, one after the other, each in a fresh data folder
# (a first launch), timed from the start of the process to its exit. Prints the minimum, median and
# maximum wall time of each form:
#   headless   --headless --frames 1: reading the content, building the first scene, one frame
#   windowed   the window under Xvfb (Mesa's software renderer), from start to the first frame of the
#              main menu (--until-scene MainGame); the loading scene's own waits are part of it
#
#   bench/startup/startup_bench.sh [TRAMBOLT_BINARY] [RUNS] [CPUS]
#
# RUNS defaults to 9, CPUS (a taskset list) to 0,1. Measure a release build. Figures: README.md.
set -eu
bin=${1:-build/bench/bin/trambolt}
runs=${2:-9}
cpus=${3:-0,1}
[ -x "$bin" ] || { echo "startup_bench: no game binary at $bin (build it, or name it)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "startup_bench: xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the wall seconds of one run of the command given.
timed() {
  rm -rf "$work/data"
  start=$(date +%s%N)
  "$@" --data-dir "$work/data" >"$work/out" 2>&1 || { echo "startup_bench: the game failed:" >&2; cat "$work/out" >&2; exit 1; }
  end=$(date +%s%N)
  echo "$start $end" | awk '{ printf "%.4f\n", ($2 - $1) / 1e9 }'
}

# Runs a form RUNS times and prints "min median max" in seconds.
measure() {
  : >"$work/times"
  i=0
  while [ "$i" -lt "$runs" ]; do
    timed "$@" >>"$work/times"
    i=$((i + 1))
  done
  sort -n "$work/times" | awk '{ v[NR] = $1 } END { printf "%.3f %.3f %.3f\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

headless=$(measure taskset -c "$cpus" "$bin" --headless --quiet --frames 1 --seed 1)
echo "startup headless --frames 1 over $runs runs: median $(echo "$headless" | cut -d' ' -f2) s" \
     "(min $(echo "$headless" | cut -d' ' -f1) s, max $(echo "$headless" | cut -d' ' -f3) s)"

# One server for every windowed run, so that its own start is not timed.
display=:$(( ( $$ % 400 ) + 100 ))
Xvfb "$display" -screen 0 1024x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
windowed=$(measure taskset -c "$cpus" "$bin" --quiet --seed 1 --seconds 60 --until-scene MainGame)
echo "startup windowed to the menu over $runs runs: median $(echo "$windowed" | cut -d' ' -f2) s" \
     "(min $(echo "$windowed" | cut -d' ' -f1) s, max $(echo "$windowed" | cut -d' ' -f3) s)"
