#!/usr/bin/env bash
# Fuzzes the reader of the stored pictures (BmpLayout) with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, seeded with the 74 stored
# pictures. Not part of the tests: it runs for as long as it is given.
# Usage: run-fuzz.sh [SECONDS]   (default 60)
# New inputs are kept in build-fuzz/corpus for the next run; a finding is
# written to build-fuzz/ as crash-* or leak-* and ends the run with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=SCRIPTDIR/packages.sh
source tools/packages.sh
# libclang-rt-14-dev carries libFuzzer and the sanitizers' runtimes.
ensure_packages "${BUILD_PACKAGES[@]}" clang-14 libclang-rt-14-dev

seconds=${1:-60}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: run-fuzz.sh [SECONDS]" >&2; exit 2; }

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DBUILD_TESTING=OFF -DKALMORA_FUZZ=ON
cmake --build build-fuzz --target fuzz_bmplayout

# Inputs of at most 4 KiB keep the mutations near the header, where the
# sizes are; beside the stored pictures, which are cut there, the seeds are
# valid one-row copies of them (height 1 at offset 22, then one 512-byte row).
mkdir -p build-fuzz/corpus build-fuzz/seeds
for picture in mainwindow/pictures/Image*.bmp; do
    seed=build-fuzz/seeds/$(basename "$picture" .bmp)-row.bmp
    head -c $((1078 + 512)) "$picture" >"$seed"
    printf '\001\000\000\000' | dd of="$seed" bs=1 seek=22 conv=notrunc status=none
done

cd build-fuzz
# The first directory takes what the fuzzer finds; the others are only read.
UBSAN_OPTIONS=print_stacktrace=1 \
    ./tests/fuzz/fuzz_bmplayout -max_total_time="$seconds" -max_len=4096 -use_value_profile=1 -print_final_stats=1 \
    corpus seeds ../mainwindow/pictures
