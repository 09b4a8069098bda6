#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (g++, -O1), in a build folder of its own (build-sanitize, or $Q2_SANITIZE_DIR).
# Any report fails the test that caused it. Extra arguments go to ctest (-R name, ...).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${Q2_SANITIZE_DIR:-$root/build-sanitize}"
"$root/scripts/deps.sh"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DQ2_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" "${launcher[@]}" >/dev/null
fi
# One build at a time on a shared machine.
flock /tmp/q2-build.lock cmake --build "$build" -j "$(nproc)"

supp="$root/scripts/sanitizers"
# Reports go to files as well, so that one from a child process (q2sim, q2cmd) that no test
# reads is not lost: any file there after the run fails it.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Every report is fatal; the stacks name our code with symbols. Child processes (q2sim started by
# the end-to-end tests) inherit these and are checked the same way.
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:detect_invalid_pointer_pairs=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The package check builds a .deb of this build: it tests packaging, not memory, and is left to
# the normal build.
status=0
ctest --output-on-failure --timeout 600 -j 2 -E '^package_deb$' "$@" || status=$?
if compgen -G "$reports/*" >/dev/null; then
    echo "sanitize: reports from the run:"
    for f in "$reports"/*; do
        echo "---- $f"
        cat "$f"
    done
    exit 1
fi
exit "$status"
