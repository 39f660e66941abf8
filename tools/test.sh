#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: once in
# build/ (warnings are errors) and once in build-asan/ under the address and
# undefined-behaviour sanitizers. Exits non-zero when anything fails.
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

failed=0
build_and_test build -DCMAKE_BUILD_TYPE=Release || failed=1
build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug -DTERVAK_SANITIZE=ON || failed=1

echo
for dir in build build-asan; do
    if [[ -f "$dir/ctest.log" ]]; then
        summary="$(grep -E 'tests passed|No tests were found' "$dir/ctest.log" | tail -n 1 || true)"
        echo "$dir: ${summary:-no test summary}"
    else
        echo "$dir: the build failed; no tests ran"
    fi
done
exit "$failed"
