#!/usr/bin/env bash
# Builds the fuzz targets, runs every one (or the ones named) for a while, two at a time, and
# merges what each grew back into its corpus under fuzz/corpus/, minimised, so the
# corpus-replay tests carry it.
#
#   bash scripts/fuzz.sh [-t SECONDS] [-r RUNS] [-j JOBS] [target ...]
#
# A target stops at whichever limit comes first; default: 300 seconds per target. -t 0 only
# minimises the corpora. A crash, leak, time-out or UB report leaves the input in
# build/fuzz/findings/<target>/ and makes the script fail; nothing is merged for that target.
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

bin=build/fuzz/fuzz
if [ $# -eq 0 ]; then
    set -- $(cd fuzz/corpus && ls)
fi
# Only the fuzz programs and what they link: the rest of the tree has no part in a run.
cmake --preset fuzz >/dev/null
nice -n 10 cmake --build --preset fuzz -j "$jobs" --target $(printf 'fuzz_%s ' "$@")

run_one() {
    local name=$1
    local corpus=fuzz/corpus/$name
    local work=build/fuzz/grown/$name
    local merged=build/fuzz/merged/$name
    local findings=build/fuzz/findings/$name
    local log=build/fuzz/logs/$name.log
    rm -rf "$work" "$merged"
    mkdir -p "$work" "$merged" "$findings" "$(dirname "$log")"
    : >"$log"
    # New inputs go to the scratch folder first; the committed corpus is only read here.
    if [ "$seconds" != 0 ] && ! nice -n 10 "$bin/fuzz_$name" $limit -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "$corpus" >"$log" 2>&1; then
        echo "$name: FINDING (see $log and $findings/)"
        return 1
    fi
    # The committed seeds stay as they are; every other input, old or new, is kept only for
    # coverage the ones kept before it lack, smallest first.
    local before after
    before=$(ls "$corpus" | wc -l)
    git ls-files -z "$corpus" | xargs -0 -r cp -t "$merged"
    nice -n 10 "$bin/fuzz_$name" -merge=1 "$merged" "$corpus" "$work" >>"$log" 2>&1
    find "$corpus" -maxdepth 1 -type f -exec rm -f {} +
    cp "$merged"/* "$corpus"/
    after=$(ls "$corpus" | wc -l)
    local stats=""
    if [ "$seconds" != 0 ]; then
        stats="$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs,"
        stats+=" $(grep -m1 -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')/s, "
    fi
    echo "$name: ${stats}corpus $before -> $after"
}
export -f run_one
export bin limit seconds

status=0
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} || status=1
exit $status
