#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the client from there, as a user would.
#   installed_start_test.sh <cmake> <build folder> <program folder> <launcher> <start check>
# (the program folder and the launcher relative to the prefix)
set -euo pipefail
cmake=$1 build=$2 program=$3 launcher=$4 check=$5

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# Everything the client reads sits in one program folder, with the digest the build wrote; the
# web pages' helper program beside the client, as the upgrader keeps it.
folder=$prefix/$program
for file in client upgrader web_host upgrinfo.txt.md5 config.ini; do
  if [ ! -e "$folder/$file" ]; then
    echo "installed program folder lacks $file" >&2
    exit 1
  fi
done
for file in client upgrader web_host; do
  [ -x "$folder/$file" ] || { echo "installed $file is not executable" >&2; exit 1; }
done
[ "$(wc -c <"$folder/upgrinfo.txt.md5")" -eq 32 ] || { echo "the digest is not 32 characters" >&2; exit 1; }

bash "$check" "$prefix/$launcher"
