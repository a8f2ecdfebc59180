#!/usr/bin/env bash
# Fuzzes the readers of the program's stored data with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer: the BMP reader
# (bmplayout), seeded with the stored pictures, and the pack the program
# carries its pictures in (picturepack: the index, the heads' checks and the
# LZ4 blocks, as the store reads them at every start), seeded with the pack
# the build makes. Not part of the tests: it runs for as long as it is given.
# Usage: run-fuzz.sh [SECONDS] [TARGET...]   (default 60 s for each of
#        bmplayout and picturepack)
# New inputs are kept in build-fuzz/corpus/TARGET for the next run; a
# finding is written to build-fuzz/ as crash-* or leak-* and ends the run
# with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=SCRIPTDIR/packages.sh
source tools/packages.sh
# libclang-rt-14-dev carries libFuzzer and the sanitizers' runtimes.
ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

seconds=${1:-60}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: run-fuzz.sh [SECONDS] [bmplayout|picturepack ...]" >&2; exit 2; }
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(bmplayout picturepack)
for target in "${targets[@]}"; do
    [[ $target == bmplayout || $target == picturepack ]] || { echo "run-fuzz.sh: no target $target" >&2; exit 2; }
done

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DBUILD_TESTING=OFF -DKALMORA_FUZZ=ON
cmake --build build-fuzz --target fuzzseeds "${targets[@]/#/fuzz_}"

# The seeds come from the project's own code: one-row copies of the stored
# pictures; the pack the build made, a small pack with the same heads that
# unpacks whole, and the pack cut after its heads.
rm -rf build-fuzz/seeds
build-fuzz/tests/fuzz/fuzzseeds mainwindow/pictures build-fuzz/pictures/pictures.pack build-fuzz/seeds

cd build-fuzz
for target in "${targets[@]}"; do
    mkdir -p "corpus/$target"
    if [ "$target" = bmplayout ]; then
        # Inputs of at most 4 KiB keep the mutations near the header, where
        # the sizes are; the stored pictures are cut there.
        limits=(-max_len=4096)
        extra=(../mainwindow/pictures)
    else
        # Room for the small pack that unpacks whole; the shipped pack is cut
        # after its first blocks. Whole-size inputs would unpack 15.5 MiB
        # each and fill the fuzzer's memory with copies of themselves.
        limits=(-max_len="$(stat -c %s seeds/picturepack/small.pack)")
        extra=()
    fi
    echo "Fuzzing $target for $seconds s"
    # The first directory takes what the fuzzer finds; the others are only read.
    UBSAN_OPTIONS=print_stacktrace=1 \
        "./tests/fuzz/fuzz_$target" -max_total_time="$seconds" "${limits[@]}" -use_value_profile=1 \
        -print_final_stats=1 "corpus/$target" "seeds/$target" "${extra[@]}"
done
