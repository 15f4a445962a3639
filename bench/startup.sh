#!/usr/bin/env bash
# Start-up and memory figures, each beside its yardstick in the same run and on
# the same X display:
#   startup_ms / startup_minimal_frame_ms: launch until the main window is
#     mapped, for Norvex (its data directory made by an earlier run) and for a
#     minimal wx program that only shows an empty frame; runs alternate.
#     startup_cpu_ms / startup_minimal_frame_cpu_ms: the processor time each
#     had used by then, which other work on the machine disturbs less.
#   rss_empty_mb / rss_empty_minimal_frame_mb: resident memory 2 s after the
#     window was mapped (Norvex with an empty Message field).
#   rss_before_paste_mb, rss_after_5m_mb, rss_after_clear_mb: Norvex's main
#     window before and after pasting a 5 MB message copied by another program,
#     and after " Clear " (norvex-bench memory).
# Every figure is the median of the runs; the machine's load is printed too.
# Usage: bench/startup.sh [build dir] [runs]  (starts its own Xvfb without DISPLAY)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-9}
. scripts/deps.sh
install_packages "${BENCH_PACKAGES[@]}"

root=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:$(( 100 + RANDOM % 800 ))
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

timer=$build/bench/norvex-window-timer
norvex=$build/src/Norvex
minimal=$build/bench/norvex-minimal-frame
# One start of a program with a home folder and the part of its window title
# to wait for, then options of the timer; prints the figures ("name value").
start() {
    local home=$1 title=$2
    shift 2
    HOME=$home XDG_CONFIG_HOME=$home/.config "$timer" "$@" "$title" "${program[@]}"
}
norvex_start() { program=("$norvex"); start "$1" Vardel "${@:2}"; }
minimal_start() { program=("$minimal"); start "$1" "Minimal wx frame" "${@:2}"; }
value() { awk -v name="$1" '$1 == name {print $2}'; }
median() { sort -n | awk '{a[NR]=$1} END {if (NR % 2) print a[(NR+1)/2]; else printf "%.1f\n", (a[NR/2]+a[NR/2+1])/2}'; }
figure() { printf '%-28s %8s %s\n' "$1" "$2" "$3"; }

echo "load_average_before $(cut -d' ' -f1-3 /proc/loadavg)"
first=() warm=() empty=() warm_cpu=() empty_cpu=()
for i in $(seq "$runs"); do
    first+=("$(norvex_start "$root/first-$i" | value map_ms)")
    out=$(norvex_start "$root/warm")
    warm+=("$(value map_ms <<<"$out")")
    warm_cpu+=("$(value cpu_ms <<<"$out")")
    out=$(minimal_start "$root/minimal")
    empty+=("$(value map_ms <<<"$out")")
    empty_cpu+=("$(value cpu_ms <<<"$out")")
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
startup=$(printf '%s\n' "${warm[@]}" | median)
startup_minimal=$(printf '%s\n' "${empty[@]}" | median)
figure startup_first_run_ms "$(printf '%s\n' "${first[@]}" | median)" ms
figure startup_ms "$startup" ms
figure startup_minimal_frame_ms "$startup_minimal" ms
figure startup_ratio "$(ratio "$startup" "$startup_minimal")" x
# The processor time each used until its window was mapped.
cpu=$(printf '%s\n' "${warm_cpu[@]}" | median)
cpu_minimal=$(printf '%s\n' "${empty_cpu[@]}" | median)
figure startup_cpu_ms "$cpu" ms
figure startup_minimal_frame_cpu_ms "$cpu_minimal" ms
figure startup_cpu_ratio "$(ratio "$cpu" "$cpu_minimal")" x

rss=() rss_minimal=() idle=()
for i in $(seq 3); do
    out=$(norvex_start "$root/warm" --settle 2 --idle 5)
    rss+=("$(value rss_mb <<<"$out")")
    idle+=("$(value idle_ticks <<<"$out")")
    rss_minimal+=("$(minimal_start "$root/minimal" --settle 2 | value rss_mb)")
done
figure rss_empty_mb "$(printf '%s\n' "${rss[@]}" | median)" MB
figure rss_empty_minimal_frame_mb "$(printf '%s\n' "${rss_minimal[@]}" | median)" MB
figure idle_cpu_ticks_per_5s "$(printf '%s\n' "${idle[@]}" | median)" ticks

memory=()
for i in $(seq 3); do
    memory+=("$("$build/bench/norvex-bench" memory 2>/dev/null)")
done
for name in rss_before_paste_mb rss_after_5m_mb rss_after_clear_mb; do
    figure "$name" "$(for out in "${memory[@]}"; do value "$name" <<<"$out"; done | median)" MB
done
echo "load_average_after $(cut -d' ' -f1-3 /proc/loadavg)"
