#!/usr/bin/env bash
# Installs what is missing, builds the program, makes the sample dictionary
# run/TERVAK.mdb when there is none, and starts the program from run/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/setup.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target tervak tervak-makedb

# The program opens its dictionary from the working directory. tervak-makedb
# leaves an existing one (in any letter case) as it is.
mkdir -p run
build/tools/tervak-makedb run/TERVAK.mdb tools/sample/words.tsv tools/sample/lessons

cd run
exec ../build/tervak
