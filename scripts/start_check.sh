#!/usr/bin/env bash
# Starts an installed client the way a new user would (a fresh home, no run script, no
# helper files) on the offscreen platform, and passes once its log-in dialog shows, with no
# upgrade question on the way. The deployment's hosts are out of reach, so its start-up
# checks find nothing to stop it. Stops the client afterwards.
#
#   scripts/start_check.sh <launcher> [bound in seconds, default 120]
set -euo pipefail
launcher=$1
bound=${2:-120}

home=$(mktemp -d)
client=
finish() {
  if [ -n "$client" ]; then
    kill "$client" 2>/dev/null || true
    wait "$client" 2>/dev/null || true
  fi
  rm -rf "$home"
}
trap finish EXIT

# The client's own lines (FP_DEBUG_OUTPUT) and any box it would ask come on its error output.
exec 3< <(exec env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/config" \
  XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=offscreen FP_DEBUG_OUTPUT=1 \
  ASAN_OPTIONS=detect_leaks=0 "$launcher" 2>&1)
client=$!

log=()
end=$((SECONDS + bound))
shown=
while [ $SECONDS -lt $end ] && IFS= read -r -t $((end - SECONDS)) line <&3; do
  log+=("$line")
  case $line in
    *"Upgrade required"*) break ;;
    *"Log-in dialog shown"*) shown=1; break ;;
  esac
done
if [ -z "$shown" ]; then
  echo "start check: no log-in dialog from $launcher within ${bound} s; its output:" >&2
  printf '  %s\n' "${log[@]}" >&2
  exit 1
fi
echo "start check: $launcher showed the log-in dialog"
