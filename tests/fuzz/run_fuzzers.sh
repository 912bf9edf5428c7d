#!/usr/bin/env bash
# tests/fuzz/run_fuzzers.sh BUILD_DIR [SECONDS]: runs every harness BUILD_DIR/bin/fuzz_*
# side by side for SECONDS (60) each, starting from its seeds in BUILD_DIR/fuzz-seeds.
# A crash, a sanitizer report, an input that takes over 10 s or an allocation over
# 512 MB fails the run, and the input that did it is printed.
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-60}
work="$build/fuzz-run"
rm -rf "$work"

names=()
pids=()
for harness in "$build"/bin/fuzz_*; do
    name=${harness##*/}
    short=${name#fuzz_}
    dir="$work/$short"
    mkdir -p "$dir/corpus" "$dir/artifacts"
    if [[ -d "$build/fuzz-seeds/$short" ]]; then
        cp -r "$build/fuzz-seeds/$short/." "$dir/corpus/"
    fi
    (
        cd "$dir" &&
            ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            QT_QPA_PLATFORM=offscreen \
            exec "$harness" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=512 -rss_limit_mb=2048 \
                -max_len=16384 -artifact_prefix=artifacts/ -print_final_stats=1 corpus >log 2>&1
    ) &
    names+=("$short")
    pids+=($!)
done

status=0
for i in "${!pids[@]}"; do
    dir="$work/${names[$i]}"
    if wait "${pids[$i]}"; then
        echo "fuzz ${names[$i]}: passed, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | grep -o '[0-9]*$') inputs"
        continue
    fi
    status=1
    echo "fuzz ${names[$i]}: FAILED"
    tail -n 80 "$dir/log"
    for input in "$dir"/artifacts/*; do
        [[ -f "$input" ]] || continue
        echo "---- failing input ${input##*/} ($(stat -c %s "$input") bytes), base64:"
        base64 -w 100 "$input" | head -n 400
        echo "---- the same as bytes (first 1 KB):"
        od -A x -t x1z -N 1024 "$input"
    done
done
exit $status
