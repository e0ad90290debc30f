#!/usr/bin/env bash
# Lays out every C++ source and header in the repository by .clang-format. With --check it
# changes nothing and fails, naming the places, when a file is not laid out so.
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format-14
if [ "${1:-}" = --check ]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run --Werror
else
    git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" -i
fi
