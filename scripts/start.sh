#!/usr/bin/env bash
# Starts the tool. When the simulator is built, it runs on 127.0.0.1:5001 beside the window, and
# the window starts with throwaway settings whose NET page points there, so Connect reaches it at
# once. "--no-sim" starts only the tool, with the user's own settings.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${Q2_BUILD_DIR:-$root/build}"
tool="$build/src/app/q2tools"
sim="$build/tools/sim/q2sim"
if [ ! -x "$tool" ]; then
    echo "The window is not built yet; run ./run or scripts/build.sh first." >&2
    exit 1
fi

use_sim=1
args=()
for a in "$@"; do
    case "$a" in
        --no-sim) use_sim=0 ;;
        *) args+=("$a") ;;
    esac
done

if [ "$use_sim" -eq 0 ] || [ ! -x "$sim" ]; then
    exec "$tool" "${args[@]}"
fi

cfg="$(mktemp -d)"
mkdir -p "$cfg/VESKA"
printf '[General]\nTYPE=1\nNetIP=127.0.0.1\nNetPort=5001\n' >"$cfg/VESKA/Q2CommandTools.conf"
# As root it also answers NET Search (UDP port 988 is privileged), from 127.0.0.1 so that the
# address found is the one it listens on; the window then says that it listens on another port,
# since the simulator holds 988.
discovery=()
if [ "$(id -u)" -eq 0 ]; then discovery=(--discovery --discovery-from 127.0.0.1); fi
"$sim" --tcp 127.0.0.1:5001 "${discovery[@]}" &
sim_pid=$!
cleanup() {
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    rm -rf "$cfg"
}
trap cleanup EXIT
echo "q2sim listens on 127.0.0.1:5001; press Connect on the NET page."
XDG_CONFIG_HOME="$cfg" "$tool" "${args[@]}"
