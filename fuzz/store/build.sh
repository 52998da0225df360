#!/usr/bin/env bash
# Builds the store reader's fuzz target with clang's libFuzzer and AddressSanitizer. It is kept out
# of the CMake build and of ctest: clang is not the project's compiler.
#
#   fuzz/store/build.sh [OUT_DIR]            builds OUT_DIR/store_reader_fuzz (default build/fuzz)
#   OUT_DIR/store_reader_fuzz -max_total_time=600 WORK_CORPUS fuzz/store/corpus
#
# Give the run a scratch corpus folder first, so the seeds kept in the repository stay as they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/build/fuzz}"
mkdir -p "$out"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" \
  "$root/fuzz/store/store_reader_fuzz.cpp" \
  "$root/engine/platform/settings_store.cpp" \
  "$root/engine/platform/atomic_file.cpp" \
  "$root/engine/platform/file_read.cpp" \
  "$root/engine/platform/crc32.cpp" \
  "$root/engine/core/log.cpp" \
  -o "$out/store_reader_fuzz"
echo "$out/store_reader_fuzz"
