#!/bin/sh
# Whole-program frame-rate benchmark: the game in its 480 x 800 window under Xvfb, drawn by Mesa's
# software rasteriser (LIBGL_ALWAYS_SOFTWARE=1, llvmpipe) on two cores (LP_NUM_THREADS=2,
# taskset -c 0,1), with a fresh data folder, so every effect is on at the high level (the saved
# defaults: high effects, the curved world, music and sounds on), for a number of seconds of
# real time, with the bot playing (a first launch: the guide, then runs with barriers, items and the
# chaser). The window runs uncapped (--fps 0) unless FPS is given, so the figure is the frame rate
# the machine reaches, not the pace. Prints the frames per second in the scene it ended in (the
# long frames of building a scene, in its first second, are left out, and the figure with them is
# shown too), the milliseconds per frame, the work per frame, and the process's peak resident memory
# (getrusage). Targets: >= 120 fps, <= 250 MB.
#
#   bench/render/fps_bench.sh [TRAMBOLT_BINARY] [SECONDS] [FPS]
#
# Measure a release build: sanitizers multiply both time and memory.
# Measured figures, and where a frame goes: bench/render/README.md.
set -eu
bin=${1:-build/bench/bin/trambolt}
seconds=${2:-40}
pace=${3:-0}
[ -x "$bin" ] || { echo "fps_bench: no game binary at $bin (build it, or name it)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "fps_bench: xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$(SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1024x1024x24" \
      taskset -c 0,1 "$bin" --quiet --bot --seed 1 --seconds "$seconds" --fps "$pace" --data-dir "$data" 2>/dev/null) || {
  echo "fps_bench: the game failed" >&2
  exit 1
}
line=$(printf '%s\n' "$out" | grep '^drawn ') || { echo "fps_bench: no figures from the game" >&2; exit 1; }
scene=$(printf '%s\n' "$out" | sed -n 's/^scene=\([^ ]*\).*/\1/p')
value() { printf '%s\n' "$line" | sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
fps=$(value sceneFps)
rss=$(value peakRssMB)
verdict() { awk -v v="$1" -v t="$2" -v op="$3" 'BEGIN { ok = (op == ">=") ? (v >= t) : (v <= t); print ok ? "ok" : "MISSED" }'; }
echo "render: $seconds s in the window (--fps $pace), $(value frames) frames, ending in scene $scene"
echo "render fps in $scene: $fps (target >= 120: $(verdict "$fps" 120 ">="))"
echo "render ms per frame in $scene: $(awk -v f="$fps" 'BEGIN { if (f > 0) printf "%.2f", 1000 / f; else print "-" }')"
echo "render fps over the whole run, loading included: $(value fps)"
echo "render work per frame: $(value busyMs) ms on average, $(value slowestMs) ms at the slowest (at 120 fps a frame lasts 8.3 ms)"
echo "render peak resident memory: $rss MB (target <= 250: $(verdict "$rss" 250 "<="))"
