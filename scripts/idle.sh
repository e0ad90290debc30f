# shellcheck shell=bash
# What the client and its browser processes cost at rest, sourced by run.sh: CPU time from each
# thread's scheduler statistics (nanoseconds on a CPU, so a loaded machine does not inflate it),
# wake-ups as the threads' voluntary context switches, and the proportional set size of the
# client and every process it started, summed.

# The client and its descendants (the browser's processes), one pid a line.
idle_pids() {
  local pid=$1 child
  echo "$pid"
  # shellcheck disable=SC2013 # the files hold pids separated by spaces
  for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
    idle_pids "$child"
  done
}

# One line per thread of those processes: "pid/tid nanoseconds-on-cpu voluntary-switches
# process:thread-name".
idle_sample() {
  local pid task
  for pid in $(idle_pids "$1"); do
    for task in /proc/"$pid"/task/*; do
      awk -v id="$pid/${task##*/}" 'FNR == 1 && FILENAME ~ /schedstat$/ { ns = $1 }
        /^voluntary_ctxt_switches:/ { v = $2 } END { if (ns != "") print id, ns, v }' \
        "$task/schedstat" "$task/status" 2>/dev/null | tr '\n' ' ' || true
      { echo "$(tr ' ' _ <"/proc/$pid/comm"):$(tr ' ' _ <"$task/comm")"; } 2>/dev/null || echo gone:gone
    done
  done
}

# PSS of the client and its descendants, in MB.
idle_pss() {
  local pid total=0 kb
  for pid in $(idle_pids "$1"); do
    kb=$(awk '/^Pss:/ { print $2; exit }' /proc/"$pid"/smaps_rollup 2>/dev/null || echo 0)
    total=$((total + ${kb:-0}))
  done
  echo $((total / 1024))
}

# Measures for $2 seconds and prints the idle line with $3 as the state's words; with a file
# as $4, what each thread (by process and thread name) used and how often it woke goes there,
# the busiest first. Threads that end within the window count what they used before they
# ended as nothing: it is not seen.
idle_measure() {
  local pid=$1 seconds=$2 what=$3 threads=${4:-/dev/null} before after
  before=$(idle_sample "$pid")
  sleep "$seconds"
  after=$(idle_sample "$pid")
  awk -v s="$seconds" '
    NR == FNR { ns[$1] = $2; sw[$1] = $3; next }
    NF == 4 { cpu[$4] += $2 - ns[$1]; wake[$4] += $3 - sw[$1] }
    END { for (n in cpu) printf "%-50s %7.3f%% of a core %7.1f wake-ups/s\n", n, cpu[n] / 1e7 / s, wake[n] / s }' \
    <(echo "$before") <(echo "$after") | sort -k2 -g -r >"$threads"
  before=$(echo "$before" | cut -d' ' -f1-3)
  after=$(echo "$after" | cut -d' ' -f1-3)
  awk -v s="$seconds" -v pss="$(idle_pss "$pid")" -v what="$what" '
    NR == FNR { ns[$1] = $2; sw[$1] = $3; next }
    { dns += $2 - ns[$1]; dsw += $3 - sw[$1] }
    END { printf "idle: client+browser %.2f%% of a core, %.1f wake-ups/s, PSS %d MB, %s\n",
      dns / 1e7 / s, dsw / s, pss, what }' <(echo "$before") <(echo "$after")
}

# The table windows of the client that are on screen (not their side panels, nor the native
# windows inside them: a news strip draws on one of its own). On the tour's screen, with no
# window manager, a top-level window's parent is the root.
idle_tables() {
  local w n=0
  for w in $(xdotool search --onlyvisible --pid "$1" --name " - " 2>/dev/null); do
    xwininfo -id "$w" -children 2>/dev/null | grep -q '^ *Parent window id: .*(the root window)' || continue
    case "$(xdotool getwindowname "$w" 2>/dev/null)" in
      *" Options" | "FerrowPoker Lobby"*) ;;
      *) n=$((n + 1)) ;;
    esac
  done
  echo "$n"
}
