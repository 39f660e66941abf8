#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: once in
# build/ (warnings are errors) and once in build-asan/ under the address,
# undefined-behaviour and leak sanitizers. Then builds the fuzz targets with
# clang in build-fuzz/ and runs each briefly over its committed seed corpus.
# Exits non-zero when anything fails.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

# Builds one folder and runs its tests; ctest's output is kept for the summary.
# Called in an || list, where set -e does not apply: every step checks itself,
# so a failed build never runs the tests of an older one.
build_and_test() {
    local dir="$1"
    shift
    rm -f "$dir/ctest.log"
    cmake -S . -B "$dir" "$@" || return 1
    cmake --build "$dir" -j"$jobs" || return 1
    (cd "$dir" && ctest --output-on-failure --no-tests=error -j"$jobs") 2>&1 | tee "$dir/ctest.log"
}

# Seconds each fuzz target runs here; longer runs are made by hand.
fuzz_seconds="${TERVAK_FUZZ_SECONDS:-30}"
fuzz_targets=(fuzz_like fuzz_statement)

# Builds the fuzz targets and runs them side by side. New inputs they find go
# to build-fuzz/corpus/, never into the committed seed corpus.
build_and_fuzz() {
    local dir=build-fuzz
    rm -f "$dir"/fuzz-*.log
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DTERVAK_FUZZ=ON -DBUILD_TESTING=OFF || return 1
    cmake --build "$dir" -j"$jobs" --target "${fuzz_targets[@]}" || return 1
    local pids=() target status=0
    for target in "${fuzz_targets[@]}"; do
        local seeds="tests/fuzz/corpus/${target#fuzz_}"
        mkdir -p "$dir/corpus/${target#fuzz_}"
        "$dir/tests/fuzz/$target" -max_total_time="$fuzz_seconds" -timeout=20 \
            -print_final_stats=1 -artifact_prefix="$dir/$target-" \
            "$dir/corpus/${target#fuzz_}" "$seeds" >"$dir/fuzz-$target.log" 2>&1 &
        pids+=($!)
    done
    for target in "${!pids[@]}"; do
        wait "${pids[$target]}" || status=1
    done
    for target in "${fuzz_targets[@]}"; do
        grep -E '^Done|ERROR|SUMMARY' "$dir/fuzz-$target.log" | sed "s/^/$target: /"
    done
    return "$status"
}

failed=0
build_and_test build -DCMAKE_BUILD_TYPE=Release || failed=1
build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug -DTERVAK_SANITIZE=ON || failed=1
fuzzed=0
build_and_fuzz && fuzzed=1 || failed=1

echo
for dir in build build-asan; do
    if [[ -f "$dir/ctest.log" ]]; then
        summary="$(grep -E 'tests passed|No tests were found' "$dir/ctest.log" | tail -n 1 || true)"
        echo "$dir: ${summary:-no test summary}"
    else
        echo "$dir: the build failed; no tests ran"
    fi
done
if [[ "$fuzzed" -eq 1 ]]; then
    echo "build-fuzz: ${fuzz_targets[*]} ran ${fuzz_seconds} s each without a fault"
else
    echo "build-fuzz: a fuzz target failed to build or found a fault (build-fuzz/fuzz-*.log)"
fi
exit "$failed"
