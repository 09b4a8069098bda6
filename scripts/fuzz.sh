#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz (or $Q2_FUZZ_DIR) and runs each
# for a bounded time from its seed corpus in fuzz/corpus/<name>.
#
#   scripts/fuzz.sh                 every target, $Q2_FUZZ_SECONDS (default 25) seconds each
#   scripts/fuzz.sh frame exchange  only these
#
# Two targets run at a time. New interesting inputs go to a scratch folder, not into the
# repository; a crash leaves its input in build-fuzz/findings/<name>/ and fails the run.
# Q2_FUZZ_MERGE=1 afterwards merges what a run found into the stored corpus (minimised).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${Q2_FUZZ_DIR:-$root/build-fuzz}"
seconds="${Q2_FUZZ_SECONDS:-25}"
"$root/scripts/deps.sh" fuzz

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DQ2_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
fi
flock /tmp/q2-build.lock cmake --build "$build" -j "$(nproc)" --target fuzzers

targets=("$@")
if ((${#targets[@]} == 0)); then
    while IFS= read -r f; do targets+=("${f#fuzz_}"); done < <(
        find "$build/fuzz" -maxdepth 1 -name 'fuzz_*' -type f -executable -printf '%f\n' | sort)
fi

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp"
export QT_QPA_PLATFORM=offscreen
results="$build/results"
rm -rf "$results"
mkdir -p "$results"

run_one() {
    local name="$1" exe="$build/fuzz/fuzz_$1"
    local work="$build/work/$name" findings="$build/findings/$name"
    mkdir -p "$work" "$findings"
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "$root/fuzz/corpus/$name" \
        >"$results/$name.log" 2>&1
}
export -f run_one
export build seconds results root

printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run_one {} && echo ok >"$results/{}.status" || echo failed >"$results/{}.status"'

failed=0
printf '%-12s %12s %10s %8s %s\n' target executions exec/s corpus result
for name in "${targets[@]}"; do
    log="$results/$name.log"
    execs=$(awk '/^stat::number_of_executed_units:/ {v=$2} END {print v}' "$log")
    speed=$(awk '/^stat::average_exec_per_sec:/ {v=$2} END {print v}' "$log")
    corpus=$(find "$build/work/$name" -type f | wc -l)
    status=$(cat "$results/$name.status")
    printf '%-12s %12s %10s %8s %s\n' "$name" "${execs:-?}" "${speed:-?}" "$corpus" "$status"
    if [ "$status" != ok ]; then
        failed=1
        echo "---- $name: last lines of $log"
        tail -40 "$log"
    fi
    if [ "${Q2_FUZZ_MERGE:-0}" = 1 ] && [ "$status" = ok ]; then
        "$build/fuzz/fuzz_$name" -merge=1 "$root/fuzz/corpus/$name" "$build/work/$name" \
            >"$results/$name.merge.log" 2>&1
    fi
done
if ((failed)); then
    echo "fuzz: a target failed; its input is in $build/findings/"
    exit 1
fi
echo "fuzz: ${#targets[@]} passed, 0 failed"
