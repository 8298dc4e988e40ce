#!/usr/bin/env bash
# Start to the first screen drawn in the window: the game (--frames 1, a fresh data folder, so
# a first start with its saves) against bench_bare_start (a window, a renderer, a font, one picture, one frame), each run
# ten times; prints the median wall time of each and their ratio. Then the same to the first
# screen a player can tap (the one after the loading screen; TOLVARO_QUIT_AT_FIRST_SCREEN=1 closes
# the window once it is drawn). Runs in Xvfb when it is installed, else on SDL's dummy video driver.
#   bench/startup.sh [build dir] [runs]
set -euo pipefail
build=${1:-build/release}
runs=${2:-10}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
picture=$build/assets/UI/card.png
tmp=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
if command -v Xvfb >/dev/null; then
    exec 3<> "$tmp/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$tmp/display")" SDL_VIDEODRIVER=x11
    where="Xvfb"
else
    export SDL_VIDEODRIVER=dummy
    where="the dummy video driver"
fi
# No sound device: the bare program opens none, and the game then runs silent (closing SDL's
# dummy device waits out its last buffer, which is no part of starting).
export SDL_AUDIODRIVER=none

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
timed() {
    local s e
    s=$(date +%s%N)
    "$@" >/dev/null 2>&1
    e=$(date +%s%N)
    echo $(((e - s) / 1000))
}
game=$(for i in $(seq "$runs"); do timed "$build/tolvaro" --frames 1 --data-dir "$(mktemp -d -p "$tmp")"; done | median)
tappable=$(for i in $(seq "$runs"); do
    TOLVARO_QUIT_AT_FIRST_SCREEN=1 timed "$build/tolvaro" --data-dir "$(mktemp -d -p "$tmp")"; done | median)
bare=$(for i in $(seq "$runs"); do timed "$build/bench_bare_start" "$picture" "$font"; done | median)
ratio() { awk -v g="$1" -v b="$2" 'BEGIN { printf "%.2f", g / b }'; }
echo "start, median of $runs runs in $where (bare SDL ${bare} us):"
echo "  to the first frame: game ${game} us, ratio $(ratio "$game" "$bare")"
echo "  to the first screen a player can tap: game ${tappable} us, ratio $(ratio "$tappable" "$bare")"
