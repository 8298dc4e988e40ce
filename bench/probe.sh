#!/usr/bin/env bash
# One run of the window's costs, each beside its floor, in a virtual X display (Xvfb):
# - idle: the CPU of each screen of the game standing still in the window over 10 s, beside a
#   bare SDL program waiting on its still window (/proc/PID/stat, user + system time). Each screen
#   is opened with --start-state on a fresh data folder; the promo screen opened so starts its
#   memorising clock at once, and its shrinking bar is a game in play, not a still screen (its
#   10 s hold 1 s of the tiles shuffling, drawn whole; its answer clock is measured apart);
# - window: a whole frame of a busy screen drawn and put on the screen, with the renderer the
#   window picks beside OpenGL forced by hand (bench_window: wall time and the process's CPU);
# - covered: the move game's whole frame over the match commentary, beside the same frame with
#   the commentary switched off (bench_frame_cost, software renderer, 540 x 960);
# - start-up: the game's start to its first frame beside the bare SDL program (bench/startup.sh);
# - loads: the 40,000-item wardrobe with its catalogue beside the one without (bench_wardrobe).
# Needs Xvfb (apt-get install xvfb); it is a measuring tool, not something the game needs.
#   bench/probe.sh [build dir] [seconds per screen]
set -euo pipefail
build=${1:-build/release}
seconds=${2:-10}
command -v Xvfb >/dev/null || { echo "probe: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
picture=$build/assets/UI/card.png

tmp=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
exec 3<> "$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$tmp/display")"
ticks=$(getconf CLK_TCK)
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Prints the share of one core the process took over a span (default $seconds) after it
# settled (default 4 s), then ends it.
idle_of() {
    local pid=$1 settle=${2:-4} span=${3:-$seconds} before after
    sleep "$settle"
    before=$(cpu_of "$pid")
    sleep "$span"
    after=$(cpu_of "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v a="$after" -v b="$before" -v t="$ticks" -v s="$span" 'BEGIN { printf "%.2f", 100 * (a - b) / t / s }'
}

echo "== idle in a 540 x 960 window over ${seconds} s (share of one core) =="
DISPLAY=$display SDL_VIDEODRIVER=x11 "$build/bench_bare_start" "$picture" "$font" --idle >/dev/null 2>&1 &
floor=$(idle_of $!)
printf "  %-26s %6s%%\n" "bare SDL (floor)" "$floor"
states=(SPLASH_SCREEN_STATE LANGUAGE_STATE LOGIN_STATE CHARACTER_CREATION_STATE TUTORIAL_STATE HOME_STATE LOCKER_STATE
        WORLD_STATE SHOP_STATE SETTINGS_STATE SHOW_STATE NEGOTIATION_STATE MATCH_STATE PROMO_STATE ANGLE_STATE MULTIPLAY_STATE)
worst=0
for state in "${states[@]}"; do
    data=$(mktemp -d -p "$tmp")
    DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        "$build/tolvaro" --data-dir "$data" --start-state "$state" >"$tmp/game.log" 2>&1 &
    share=$(idle_of $!)
    printf "  %-26s %6s%%\n" "$state" "$share"
    worst=$(awk -v a="$share" -v b="$worst" 'BEGIN { print (a > b) ? a : b }')
done
echo "  worst screen ${worst}% of a core (goal under 5%), floor ${floor}%"
# The promo's answer clock alone: it starts after 3 s of memorising and 2.1 s of shuffling and
# runs at least 7 s, so 6 s to 11 s after the start is all clock, the countdown bar moving.
data=$(mktemp -d -p "$tmp")
DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$build/tolvaro" --data-dir "$data" --start-state PROMO_STATE >"$tmp/game.log" 2>&1 &
printf "  %-26s %6s%% (its answer clock, 6 s to 11 s)\n" "PROMO_STATE clock" "$(idle_of $! 6 5)"

echo "== a whole frame put on the screen in the 540 x 960 window (bench_window) =="
DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/bench_window" --benchmark_format=csv 2>/dev/null >"$tmp/window.csv" || true
awk -F, '/BM_WholeWindowFrame/ { gsub(/"/, "", $8); printf "  %-34s %6.2f ms, %6.2f ms of CPU\n", $8, $3, $4 }' "$tmp/window.csv"

echo "== the move game's frame, software renderer at 540 x 960 =="
"$build/bench_frame_cost" --benchmark_filter='MoveGame' --benchmark_format=csv 2>/dev/null >"$tmp/frame.csv"
awk -F, '/BM_MoveGameCovered/ { c = $3 } /BM_MoveGameAlone/ { a = $3 }
    END { printf "  covered %.2f ms, alone %.2f ms, ratio %.2f (goal within 1.2)\n", c, a, c / a }' "$tmp/frame.csv"

echo "== start-up =="
"$(dirname "$0")/startup.sh" "$build" 10 | sed 's/^/  /'

echo "== wardrobe load, 40,000 items =="
"$build/bench_wardrobe" --benchmark_filter='/40000$' --benchmark_format=csv 2>/dev/null >"$tmp/wardrobe.csv"
awk -F, '/BM_WardrobeLoad\/40000/ { w = $3 } /BM_WardrobeLoadPlain\/40000/ { p = $3 }
    END { printf "  with the catalogue %.1f ms, without %.1f ms, ratio %.2f (goal within 2)\n", w, p, w / p }' "$tmp/wardrobe.csv"
