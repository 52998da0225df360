#!/usr/bin/env bash
# Builds the score server's fuzz target (form reader and router over an in-memory SQLite store)
# with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer. Kept out of the CMake
# build and of ctest: clang is not the project's compiler.
#
#   fuzz/scores/build.sh [OUT_DIR]            builds OUT_DIR/scores_fuzz (default build/fuzz)
#   OUT_DIR/scores_fuzz -max_total_time=600 -dict=fuzz/scores/scores.dict WORK_CORPUS fuzz/scores/corpus
#
# Give the run a scratch corpus folder first, so the seeds kept in the repository stay as they are.
# CXX picks the compiler (default clang++).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/build/fuzz}"
mkdir -p "$out"
"${CXX:-clang++}" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" -DTRAMBOLT_SOURCE_DIR="\"$root\"" \
  "$root/fuzz/scores/scores_fuzz.cpp" \
  "$root/servers/scores/form.cpp" \
  "$root/servers/scores/requests.cpp" \
  "$root/servers/scores/router.cpp" \
  "$root/servers/scores/geocode.cpp" \
  "$root/servers/scores/country_borders.cpp" \
  "$root/servers/scores/post_writer.cpp" \
  "$root/servers/scores/daily_content.cpp" \
  "$root/servers/scores/sqlite_store.cpp" \
  -lsqlite3 -o "$out/scores_fuzz"
echo "$out/scores_fuzz"
