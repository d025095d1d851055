#!/usr/bin/env bash
# Time from start to the first shown window: the client (its login window)
# against a bare Qt window, both under one virtual display, over several runs
# taken in turns. Prints each median and the ratio of the medians.
#
#   bench/startup.sh [runs] [build folder]     (defaults: 15, ./build)
#
# Both programs print the moment their first top-level window was exposed and
# painted (PELTRA_FIRST_WINDOW_PROBE, see src/platform/os/FirstWindowProbe.h)
# and quit; the time counts from just before the program is started.
set -euo pipefail

runs="${1:-15}"
build="$(cd "${2:-build}" && pwd)"

if [ -z "${PELTRA_STARTUP_INNER:-}" ]; then
    for exe in "$build/peltra" "$build/bench/startup_bare_window"; do
        if [ ! -x "$exe" ]; then
            echo "startup.sh: $exe is missing (build the targets peltra and startup_bare_window)" >&2
            exit 1
        fi
    done
    export PELTRA_STARTUP_INNER=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$runs" "$build"
fi

export PELTRA_FIRST_WINDOW_PROBE=1
unset QT_QPA_PLATFORM

# One start: prints the milliseconds until the first window, or fails.
measure() {
    local folder="$1" exe="$2" start line end
    start=$(date +%s%N)
    line=$(cd "$folder" && "$exe" 2>/dev/null </dev/null | grep -a -m1 '^PELTRA_FIRST_WINDOW ' || true)
    if [ -z "$line" ]; then
        echo "startup.sh: $exe showed no window" >&2
        return 1
    fi
    end=$(echo "$line" | cut -d' ' -f2)
    echo $(((end - start) / 1000)) # microseconds
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

client=()
bare=()
# One start of each first, not counted: the file cache is warm for both.
measure "$build" "$build/peltra" >/dev/null
measure "$build/bench" "$build/bench/startup_bare_window" >/dev/null
for ((i = 0; i < runs; i++)); do
    client+=("$(measure "$build" "$build/peltra")")
    bare+=("$(measure "$build/bench" "$build/bench/startup_bare_window")")
done

client_median=$(printf '%s\n' "${client[@]}" | median)
bare_median=$(printf '%s\n' "${bare[@]}" | median)
echo "client runs (us): ${client[*]}"
echo "bare runs (us):   ${bare[*]}"
awk -v c="$client_median" -v b="$bare_median" 'BEGIN {
    printf "client to login window: median %.1f ms\n", c / 1000
    printf "bare Qt window:          median %.1f ms\n", b / 1000
    printf "ratio of medians:        %.2f\n", c / b
}'
