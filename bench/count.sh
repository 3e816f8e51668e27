#!/bin/sh
# Instructions per iteration of benchmarks, counted by callgrind, and the
# ratio of each to its baseline: steadier than time on a busy machine.
#   bench/count.sh build/bench/bench_dataaccess SqliteReadLayer/100000=SqliteReadBare/100000 ...
# Each argument is MEASURED=BASELINE (or one name alone); a name is the start
# of a benchmark's name as the program lists it. Only what a benchmark
# measures is counted (see ZQBenchCount.h), and every program it runs; what
# its engine's server does is not (PostgreSQL's work is in another process).
# A benchmark that cannot run, or counts nothing, fails the script.
set -eu
bin=$1
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/zqcount.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Instructions per counted iteration of one benchmark.
count() {
    name=$1
    log="$work/log"
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/out" \
        "$bin" --benchmark_filter="^$name(/|\$)" >"$work/stdout" 2>"$log" || {
        echo "count.sh: $name failed:" >&2
        tail -n 20 "$log" >&2
        exit 1
    }
    ir=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log" | tail -n 1)
    it=$(sed -n 's/.*zqbench counted iterations: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
    # What the programs it ran did (a program's start, the demo's first start).
    child=$(sed -n 's/.*zqbench counted child instructions: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
    if [ -z "$ir" ] || [ -z "$it" ] || [ "$it" -eq 0 ]; then
        echo "count.sh: $name: nothing counted (no such benchmark, or it is not marked)" >&2
        exit 1
    fi
    echo $(((ir + ${child:-0}) / it))
}

for pair in "$@"; do
    measured=${pair%%=*}
    base=${pair#*=}
    m=$(count "$measured")
    if [ "$base" = "$pair" ]; then
        printf '%-40s %15s instructions\n' "$measured" "$m"
    else
        b=$(count "$base")
        printf '%-40s %15s instructions, %s x %s (%s)\n' "$measured" "$m" \
            "$(awk -v m="$m" -v b="$b" 'BEGIN { printf "%.2f", m / b }')" "$base" "$b"
    fi
done
