#!/usr/bin/env bash
# Set up, build the test preset (ASan + UBSan) and run every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen
cmake --preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs" "$@"
