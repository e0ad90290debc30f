#!/usr/bin/env bash
# Set up, check the sources' layout and layering, build the test preset (ASan + UBSan) and run
# every test through CTest; then build the tests labelled "threaded" under ThreadSanitizer and
# run them. Arguments go to both CTest runs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# Seconds, where a build takes minutes: a file out of layout, or an include against the
# folders' layering, fails the run before anything builds.
bash scripts/format.sh --check
python3 scripts/check_layers.py

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen
cmake --preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs" -LE live "$@"
# The live scenes drive the real client against servers of their own on a shared machine. A
# scene that fails runs once more, so that one lost race on a loaded machine does not decide
# the run; its first failure stays printed above, and a scene that fails twice fails the run.
ctest --preset test -j "$jobs" -L live --repeat until-pass:2 "$@"

# ThreadSanitizer maps its shadow memory at fixed addresses, which a randomised layout with
# many bits (vm.mmap_rnd_bits above 28) can overlap. Without randomisation it always fits.
tsan_run=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
    tsan_run=(setarch "$(uname -m)" -R)
elif [ "$(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo 0)" -gt 28 ] && [ "$(id -u)" -eq 0 ]; then
    sysctl -q -w vm.mmap_rnd_bits=28
fi
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
# A filter given on the command line may match no threaded test.
"${tsan_run[@]}" ctest --preset tsan -j "$jobs" ${1:+--no-tests=ignore} "$@"
