#!/usr/bin/env bash
# Starts the tool. When the simulator is built, it runs on 127.0.0.1:5001 beside the window, and
# the window starts with throwaway settings whose NET page points there, so Connect reaches it at
# once. "--no-sim" starts only the tool, with the user's own settings. "--sim ARGS" passes more
# options to the simulator, e.g. ./run --sim "--model 0605 --inner-ids 1,2" for a controller with
# two readers behind its module (q2sim --help lists them all).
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
sim_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --no-sim) use_sim=0 ;;
        --sim)
            shift
            [ $# -gt 0 ] || { echo "--sim needs the simulator's options in one argument" >&2; exit 2; }
            read -r -a more <<<"$1"
            sim_args+=("${more[@]}")
            ;;
        *) args+=("$1") ;;
    esac
    shift
done

if [ "$use_sim" -eq 0 ] || [ ! -x "$sim" ]; then
    exec "$tool" ${args[@]+"${args[@]}"}
fi

cfg="$(mktemp -d)"
mkdir -p "$cfg/VESKA"
printf '[General]\nTYPE=1\nNetIP=127.0.0.1\nNetPort=5001\n' >"$cfg/VESKA/Q2CommandTools.conf"
# As root it also answers NET Search (UDP port 988 is privileged), from 127.0.0.1 so that the
# address found is the one it listens on; the window then says that it listens on another port,
# since the simulator holds 988.
if [ "$(id -u)" -eq 0 ]; then
    sim_args=(--discovery --discovery-from 127.0.0.1 ${sim_args[@]+"${sim_args[@]}"})
fi
"$sim" --tcp 127.0.0.1:5001 ${sim_args[@]+"${sim_args[@]}"} &
sim_pid=$!
cleanup() {
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    rm -rf "$cfg"
}
trap cleanup EXIT
echo "q2sim listens on 127.0.0.1:5001; press Connect on the NET page."
XDG_CONFIG_HOME="$cfg" "$tool" ${args[@]+"${args[@]}"}
