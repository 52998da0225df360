#!/usr/bin/env bash
# Builds everything in Debug with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as
# errors, and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset debug-asan >/dev/null
cmake --build --preset debug-asan -j "$(nproc)"
# The screenshot tests need an X display; xvfb-run gives them one.
exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset debug-asan -j "$(nproc)"
