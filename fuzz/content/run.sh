#!/bin/sh
# Builds the content loader's fuzz target with clang 16 or later (CXX and CC, default clang++-16
# and clang-16; libFuzzer and AddressSanitizer) in build/fuzz and runs it on a copy of the seed
# corpus for SECONDS seconds (default 600).
#   fuzz/content/run.sh [SECONDS] [extra libFuzzer options...]
# Findings are written to build/fuzz/findings/; the corpus it grows stays in build/fuzz/corpus/.
# Debian's packages clang-16 and libclang-rt-16-dev provide the compiler and libFuzzer.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
[ $# -gt 0 ] && shift
build="$root/build/fuzz"
flags="-fsanitize=fuzzer-no-link,address"
cxx=${CXX:-clang++-16}
cc=${CC:-clang-16}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address" -DCMAKE_CXX_FLAGS="$flags" \
  -DTRAMBOLT_FUZZ=ON -DTRAMBOLT_TESTS=OFF -DTRAMBOLT_BENCH=OFF
cmake --build "$build" --target content_fuzz -j 5
mkdir -p "$build/corpus" "$build/findings"
cp -n "$root"/fuzz/content/corpus/* "$build/corpus/" 2>/dev/null || true
exec "$build/fuzz/content/content_fuzz" -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=2048 -timeout=10 \
  -dict="$root/fuzz/content/content.dict" -artifact_prefix="$build/findings/" "$@" "$build/corpus"
