#!/usr/bin/env bash
# Builds the fuzz targets and runs every one (or the ones named) for a while, three at a time,
# then prints each target's executions and executions per second.
#
#   bash scripts/fuzz.sh [-t SECONDS] [-r RUNS] [-j JOBS] [-m] [target ...]
#
# A target stops at whichever limit comes first; default: 180 seconds per target. -m merges what
# each run grew back into its corpus under fuzz/corpus/, minimised, so the corpus-replay tests
# carry it: the long run that a person or a scheduled job makes is `-t 3600 -m`. -t 0 -m only
# minimises the corpora. A crash, leak, time-out, out-of-memory or UB report leaves the input in
# build/fuzz/findings/<target>/ and makes the script fail; nothing is merged for that target.
# Inputs grow in a folder in memory (/dev/shm) and file-writing targets keep their files there.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=180
runs=
jobs=3
merge=0
while getopts "t:r:j:m" opt; do
    case $opt in
        t) seconds=$OPTARG ;;
        r) runs=$OPTARG ;;
        j) jobs=$OPTARG ;;
        m) merge=1 ;;
        *) sed -n '5p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
limit="-max_total_time=$seconds${runs:+ -runs=$runs}"

# The largest input each target takes: room for its largest seed (a seed past it would be cut
# short on load) and no more, since longer inputs only make every execution dearer. Seeds that
# sit at a cap come with the cap lowered by the input where the decoder allows it.
max_len_of() {
    case $1 in
        ftp_reply) echo 8200 ;; # a line at its real 8 KB cap
        http_response) echo 10240 ;; # a header name just past its 10,000-byte cap
        lobby_merge) echo 16384 ;;
        message_binary) echo 16384 ;; # list replies of a few hundred rows
        chat_filter) echo 1024 ;; # four times the longest line the room passes on
        *) echo 8192 ;;
    esac
}

bin=build/fuzz/fuzz
if [ $# -eq 0 ]; then
    set -- $(cd fuzz/corpus && ls)
fi
for name in "$@"; do
    longest=$(find "fuzz/corpus/$name" -type f -printf '%s\n' | sort -n | tail -1)
    if [ "${longest:-0}" -gt "$(max_len_of "$name")" ]; then
        echo "$name: a seed of $longest bytes is longer than its -max_len $(max_len_of "$name")" >&2
        exit 2
    fi
done
# Only the fuzz programs and what they link: the rest of the tree has no part in a run.
cmake --preset fuzz >/dev/null
nice -n 10 cmake --build --preset fuzz -j "$jobs" --target $(printf 'fuzz_%s ' "$@")

scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/fp-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

run_one() {
    local name=$1
    local corpus=fuzz/corpus/$name
    local work=$scratch/grown/$name
    local merged=$scratch/merged/$name
    local findings=build/fuzz/findings/$name
    local log=build/fuzz/logs/$name.log
    local max_len
    max_len=$(max_len_of "$name")
    mkdir -p "$work" "$merged" "$findings" "$(dirname "$log")" "$scratch/files/$name"
    : >"$log"
    # New inputs go to the scratch folder first; the committed corpus is only read here.
    # The processor time it took is kept too: on a busy machine executions per second follow the
    # load, the time per execution does not.
    if [ "$seconds" != 0 ] && ! (TIMEFORMAT='%U %S'; time FP_FUZZ_SCRATCH="$scratch/files/$name" nice -n 10 \
        "$bin/fuzz_$name" $limit -max_len="$max_len" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "$corpus" >"$log" 2>&1) 2>"$log.cpu"; then
        echo "$name: FINDING (see $log and $findings/)"
        return 1
    fi
    local stats=""
    if [ "$seconds" != 0 ]; then
        local execs rate cpu_us
        execs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
        rate=$(grep -m1 -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')
        cpu_us=$(awk -v n="$execs" '{ printf "%d", (n > 0 ? ($1 + $2) * 1e6 / n : 0) }' "$log.cpu")
        stats="$execs runs, $rate/s at load $(cut -d' ' -f1 /proc/loadavg); ${cpu_us} us of processor each"
        stats+=" ($((cpu_us > 0 ? 180000000 / cpu_us : 0)) in 3 minutes of one idle core)"
    fi
    if [ "$merge" = 1 ]; then
        # The committed seeds stay as they are; every other input, old or new, is kept only for
        # coverage the ones kept before it lack, smallest first.
        local before after
        before=$(ls "$corpus" | wc -l)
        git ls-files -z "$corpus" | xargs -0 -r cp -t "$merged"
        FP_FUZZ_SCRATCH="$scratch/files/$name" nice -n 10 "$bin/fuzz_$name" -merge=1 -max_len="$max_len" \
            "$merged" "$corpus" "$work" >>"$log" 2>&1
        find "$corpus" -maxdepth 1 -type f -exec rm -f {} +
        cp "$merged"/* "$corpus"/
        after=$(ls "$corpus" | wc -l)
        stats+="${stats:+, }corpus $before -> $after"
    fi
    echo "$name: $stats"
}
export -f run_one max_len_of
export bin limit seconds merge scratch

status=0
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} || status=1
exit $status
