#!/usr/bin/env bash
# Builds the fuzz preset, runs every fuzz target (or the ones named) for a while, two at a time,
# and merges what each grew back into its corpus under fuzz/corpus/, keeping only inputs that
# add coverage, so the corpus-replay tests carry it.
#
#   bash scripts/fuzz.sh [-t SECONDS] [-r RUNS] [-j JOBS] [target ...]
#
# A target stops at whichever limit comes first; default: 300 seconds per target. A crash,
# leak, time-out or UB report leaves the input in build/fuzz/findings/<target>/ and makes the
# script fail; nothing is merged for that target.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=300
runs=
jobs=2
while getopts "t:r:j:" opt; do
    case $opt in
        t) seconds=$OPTARG ;;
        r) runs=$OPTARG ;;
        j) jobs=$OPTARG ;;
        *) sed -n '6p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
limit="-max_total_time=$seconds${runs:+ -runs=$runs}"

cmake --preset fuzz >/dev/null
nice -n 10 cmake --build --preset fuzz -j "$jobs"

bin=build/fuzz/fuzz
if [ $# -eq 0 ]; then
    set -- $(cd fuzz/corpus && ls)
fi

run_one() {
    local name=$1
    local corpus=fuzz/corpus/$name
    local work=build/fuzz/grown/$name
    local findings=build/fuzz/findings/$name
    local log=build/fuzz/logs/$name.log
    rm -rf "$work"
    mkdir -p "$work" "$findings" "$(dirname "$log")"
    # New inputs go to the scratch folder first; the committed corpus is only read here.
    if ! nice -n 10 "$bin/fuzz_$name" $limit -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "$corpus" >"$log" 2>&1; then
        echo "$name: FINDING (see $log and $findings/)"
        return 1
    fi
    local before after
    before=$(ls "$corpus" | wc -l)
    nice -n 10 "$bin/fuzz_$name" -merge=1 "$corpus" "$work" >>"$log" 2>&1
    after=$(ls "$corpus" | wc -l)
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs," \
         "$(grep -m1 -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')/s," \
         "corpus $before -> $after"
}
export -f run_one
export bin limit

status=0
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} || status=1
exit $status
