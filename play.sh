#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it: with no arguments on the
# game's menu, otherwise as `tileways ARGS...` (e.g. ./play.sh play my_level.sav).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
cmake -S . -B build -G Ninja
cmake --build build --target tileways
[[ $# -gt 0 ]] || set -- play
exec build/bin/tileways "$@"
