#!/usr/bin/env bash
# tests/under-load.sh [ROUNDS]: the whole suite ROUNDS times (3 unless given) while busy
# loops keep twice as many threads as there are cores runnable, to show that the tests
# hold on a loaded machine. Prints each failed test with its failure and exits non-zero
# if any round failed. Runs the tests of an already configured tree (./build.sh test
# makes one); BUILD_DIR, JOBS (ctest -j, the core count unless given) and TESTS (a ctest
# -R regex: only the tests it matches) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-3}
build_dir=${BUILD_DIR:-build}
cores=$(nproc)
jobs=${JOBS:-$cores}
only=()
if [[ -n "${TESTS:-}" ]]; then
    only=(-R "$TESTS")
fi

cmake --build "$build_dir" -j "$jobs" >/dev/null

busy=()
stop_busy() {
    if ((${#busy[@]})); then
        kill "${busy[@]}" 2>/dev/null || true
    fi
}
trap stop_busy EXIT
for ((i = 0; i < 2 * cores; ++i)); do
    (while :; do :; done) &
    busy+=($!)
done
echo "$((2 * cores)) busy loops on $cores cores; ctest -j $jobs"

logs=$(mktemp -d "${TMPDIR:-/tmp}/qf-under-load.XXXXXX")
failed_rounds=0
for ((round = 1; round <= rounds; ++round)); do
    log="$logs/round-$round.log"
    start=$SECONDS
    if ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 300 "${only[@]}" >"$log" 2>&1; then
        echo "round $round: passed ($((SECONDS - start)) s)"
        continue
    fi
    failed_rounds=$((failed_rounds + 1))
    echo "round $round: FAILED ($((SECONDS - start)) s), log $log"
    # Each failed test's name and how it failed, then the failure lines its output holds.
    sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^\s+[0-9]+ - ' | while read -r _ _ name how; do
        echo "  $name $how"
        awk -v name="$name" '
            $0 ~ ("Test +#[0-9]+: " name " ") { inside = 1; next }
            inside && /^ *[0-9]+\/[0-9]+ Test +#/ { inside = 0 }
            inside && (/: Failure$/ || show > 0) { print "    " $0; show = /: Failure$/ ? 4 : show - 1 }
        ' "$log"
    done
done

echo "$((rounds - failed_rounds)) of $rounds rounds passed"
((failed_rounds == 0))
