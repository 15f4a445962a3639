#!/usr/bin/env bash
# Start-up figures: time from launch until the main window is mapped, for
# Norvex and for a minimal wx program that shows an empty frame, measured
# side by side on the same X display; then Norvex's resident memory and CPU
# use while idle. Usage: bench/startup.sh [build dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# Milliseconds from launch until a window whose name matches $2 is mapped.
time_to_window() {
    local program=$1 title=$2 home=$3
    local start end pid
    start=$(date +%s%N)
    HOME=$home XDG_CONFIG_HOME=$home/.config "$program" >/dev/null 2>&1 &
    pid=$!
    until xwininfo -root -tree 2>/dev/null | grep -q "$title"; do sleep 0.005; done
    end=$(date +%s%N)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }

first=() norvex=() minimal=()
for i in $(seq "$runs"); do
    first+=("$(time_to_window "$build/src/Norvex" "Vardel" "$root/first-$i")")
    norvex+=("$(time_to_window "$build/src/Norvex" "Vardel" "$root/warm")")
    minimal+=("$(time_to_window "$build/bench/norvex-minimal-frame" "Minimal wx frame" "$root/minimal")")
done
first_ms=$(printf '%s\n' "${first[@]}" | median)
norvex_ms=$(printf '%s\n' "${norvex[@]}" | median)
minimal_ms=$(printf '%s\n' "${minimal[@]}" | median)
echo "startup_first_run_ms $first_ms ms"
echo "startup_ms $norvex_ms ms"
echo "startup_minimal_frame_ms $minimal_ms ms"
echo "startup_ratio $(awk -v a="$norvex_ms" -v b="$minimal_ms" 'BEGIN {printf "%.2f", a / b}') x"

# Memory and idle CPU with an empty Message field.
HOME=$root/warm XDG_CONFIG_HOME=$root/warm/.config "$build/src/Norvex" >/dev/null 2>&1 &
pid=$!
until xwininfo -root -tree 2>/dev/null | grep -q "Vardel"; do sleep 0.01; done
sleep 2
echo "rss_empty_mb $(awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status") MB"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks); sleep 5; after=$(ticks)
echo "idle_cpu_ticks_per_5s $((after - before)) ticks"
kill "$pid"; wait "$pid" 2>/dev/null || true
