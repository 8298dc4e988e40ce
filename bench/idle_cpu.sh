#!/usr/bin/env bash
# CPU the windowed game takes while its screen stands still: the game runs in a virtual X
# display (Xvfb), settles for a few seconds, then its user and system time over 10 s is read
# from /proc and printed as a share of one core. Needs Xvfb (apt-get install xvfb).
#   bench/idle_cpu.sh [build dir] [start state...]
set -euo pipefail
build=${1:-build/release}
shift || true
states=("$@")
[ ${#states[@]} -gt 0 ] || states=(SETTINGS_STATE HOME_STATE)
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"' EXIT
exec 3<> "$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$tmp/display")"
ticks=$(getconf CLK_TCK)

cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }

for state in "${states[@]}"; do
    data=$(mktemp -d -p "$tmp")
    DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        "$build/tolvaro" --data-dir "$data" --start-state "$state" >"$tmp/game.log" 2>&1 &
    game=$!
    sleep 4
    before=$(cpu_of "$game")
    sleep 10
    after=$(cpu_of "$game")
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    awk -v s="$state" -v a="$after" -v b="$before" -v t="$ticks" \
        'BEGIN { printf "%-24s %5.1f%% of one core over 10 s\n", s, 100 * (a - b) / t / 10 }'
done
