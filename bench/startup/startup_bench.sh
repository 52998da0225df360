#!/bin/sh
# Start-up benchmark: whole-process runs of the game, one after the other, each in a fresh data folder
# (a first launch), timed from the start of the process to its exit. Prints the minimum, median and
# maximum wall time of each form:
#   headless   --headless --frames 1: reading the content, building the first scene, one frame
#   windowed   the window under Xvfb (Mesa's software renderer), from start to the first frame of the
#              main menu on screen (--until-scene MainGame prints when it was shown), and to the
#              process's exit; the loading scene's own waits are part of it
#
#   bare       the window alone (startup_first_frame: SDL, the GL driver and a context, opened as
#              the game opens them, and one cleared frame shown): the floor under the windowed
#              figure, which the game's own start-up cost is what lies above (with the loading
#              scene's waits)
#
#   bench/startup/startup_bench.sh [TRAMBOLT_BINARY] [RUNS] [CPUS] [FIRST_FRAME_BINARY]
#
# RUNS defaults to 9, CPUS (a taskset list) to 0,1, FIRST_FRAME_BINARY to startup_first_frame
# beside the game's build (no bare figure without one). Measure a release build. Figures: README.md.
set -eu
bin=${1:-build/bench/bin/trambolt}
runs=${2:-9}
cpus=${3:-0,1}
bare=${4:-$(dirname "$(dirname "$bin")")/bench/startup/startup_first_frame}
[ -x "$bin" ] || { echo "startup_bench: no game binary at $bin (build it, or name it)" >&2; exit 2; }

command -v xvfb-run >/dev/null || { echo "startup_bench: xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the wall seconds of one run of the command given: to its exit, and to the frame that
# --until-scene waited for (the game prints when it was shown; "-" without one).
timed() {
  rm -rf "$work/data"
  start=$(date +%s%N)
  "$@" --data-dir "$work/data" >"$work/out" 2>&1 || { echo "startup_bench: the game failed:" >&2; cat "$work/out" >&2; exit 1; }
  end=$(date +%s%N)
  shown=$(sed -n 's/^scene .* shown at \([0-9.]*\)$/\1/p' "$work/out")
  echo "$start $end ${shown:--}" | awk '{ printf "%.4f %s\n", ($2 - $1) / 1e9, $3 == "-" ? "-" : sprintf("%.4f", $3 - $1 / 1e9) }'
}

# Runs a form RUNS times, PAUSE seconds apart, and prints "min median max" in seconds of the
# column asked for (1: to the exit, 2: to the frame shown).
measure() {
  column=$1
  shift
  : >"$work/times"
  i=0
  while [ "$i" -lt "$runs" ]; do
    sleep "$pause"
    timed "$@" >>"$work/times"
    i=$((i + 1))
  done
  summary "$column"
}

# "min median max" of column COLUMN of the last measure's times.
summary() {
  cut -d' ' -f"$1" "$work/times" | sort -n | awk '{ v[NR] = $1 } END { printf "%.3f %.3f %.3f\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

# "median M s (min A s, max B s)" of a "min median max" line.
stats() { echo "$1" | awk '{ printf "median %s s (min %s s, max %s s)", $2, $1, $3 }'; }

pause=0
if [ "${STARTUP_FORMS:-both}" != windowed ]; then
  headless=$(measure 1 taskset -c "$cpus" "$bin" --headless --quiet --frames 1 --seed 1)
  echo "startup headless --frames 1 over $runs runs: $(stats "$headless")"
fi

# A window opens in a desktop session, which has a D-Bus session bus. Without one, SDL and GLib
# each try to start one for the game (dbus-launch), which costs a window's start about 30 ms that
# no player pays; so the windowed runs get a bus of their own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  # (the bus daemon's own notes left out)
  { STARTUP_FORMS=windowed dbus-run-session -- "$0" "$@" 2>&1; echo $? >"$work/status"; } | grep -v '^dbus-daemon\[' || true
  exit "$(cat "$work/status")"
fi

# One server for every windowed run, so that its own start is not timed. The runs are half a
# second apart: the display server tidies up after each client that leaves, and a launch right
# behind the last one would wait on that (its display set-up took twice as long back to back).
display=:$(( ( $$ % 400 ) + 100 ))
Xvfb "$display" -screen 0 1024x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
pause=0.5
measure 2 taskset -c "$cpus" "$bin" --quiet --seed 1 --seconds 60 --until-scene MainGame >"$work/menu"
echo "startup windowed to the menu on screen over $runs runs: $(stats "$(cat "$work/menu")")"
echo "startup windowed to the process's exit, same runs: $(stats "$(summary 1)")"
if [ -x "$bare" ]; then
  # (it takes no data folder; the one it is given goes unused)
  measure 2 taskset -c "$cpus" "$bare" >"$work/bare"
  echo "startup bare window to its first frame over $runs runs: $(stats "$(cat "$work/bare")")"
  echo "$(cat "$work/menu") $(cat "$work/bare")" | awk '{ printf "startup windowed, cost of the game itself (menu - 4.28 s of loading waits - bare window), medians: %.3f s\n", $2 - 4.28 - $5 }'
else
  echo "startup_bench: no bare window at $bare (build the startup_first_frame target): its figure is left out" >&2
fi
