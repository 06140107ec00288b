#!/usr/bin/env bash
# Records the golden traces anew, on purpose: builds orv-sim and runs every
# script under scripts/ (or only the runs named), overwriting NAME.jsonl.gz.
# Commit the result together with the change that caused it (see README.md).
#   tests/golden/update.sh [RUN...]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${ORV_BUILD_DIR:-$ROOT/build}"
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target orv-sim -j2
runs=()
for run in "$@"; do runs+=(--run "$run"); done
python3 "$ROOT/tests/golden/golden.py" update --sim "$BUILD/orv-sim" "${runs[@]}"
