#!/usr/bin/env bash
# Builds the game (Release) and starts it in a window.
# Extra arguments go to the game (for example --seed 7).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target trambolt
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "No display found: starting the game under xvfb-run (nothing will be visible)."
  echo "On a desktop, run this from a graphical session; or use --headless for a run without a window."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/release/bin/trambolt "$@"
fi
exec ./build/release/bin/trambolt "$@"
