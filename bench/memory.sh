#!/usr/bin/env bash
# Memory over a long live: signs the demo anchor in, goes live with the room's
# scenarios at their normal pace for a set time, ends the live, goes live a
# second time, and every 30 s prints the main process's RSS, the RSS of the
# whole process tree (browser-view processes and their renderers included),
# the tree's PSS and anonymous PSS, the number of renderer processes and the
# number of the client's windows.
#
# RSS counts every shared page once per process that maps it: the web
# engine's libraries, mapped by each of its processes, are counted many times
# over, and the figure drops whenever the machine reclaims shared pages. PSS
# (/proc/PID/smaps_rollup) splits each shared page among the processes that
# map it, so the tree's PSS is what the client really costs; its anonymous
# part is the heaps and stacks, where a leak shows. Levels, slopes and the
# second live's ratio are therefore taken from PSS; RSS is printed beside it.
#
# At the end, bench/support/memory_figures.py reads the samples and gives, per
# live, levels as medians of the samples around a minute, the slope after the
# first ten minutes as the median of pairwise slopes (no verdict under thirty
# minutes of fit), and whether the goals hold and for how long:
#   - the tree on air stays at most 600 MB PSS (a running median of five);
#   - its anonymous PSS grows by at most 10 MB/h over a long live;
#   - the second live's anonymous PSS at its tenth minute is within 5 % of the
#     first's at the same minute.
#
#   bench/memory.sh [minutes of the first live] [minutes of the second] [build folder]
#                   (defaults: 30, the first live's minutes, ./build)
#
# PELTRA_MEMORY_INTERVAL sets the sampling period in seconds (30),
# PELTRA_MEMORY_CSV a file that also receives every sample as CSV, and
# PELTRA_MEMORY_CLOSE_EVERY how often, in seconds, the host closes the results
# that wait in the room (180).
#
# It runs on a real X desktop: with no DISPLAY it starts its own (Xvfb on :66,
# 1920x1080x24, openbox and xcompmgr) and ends it afterwards. The client is
# driven as a user drives it: the account on its command line, clicks through
# the X server at the buttons' places in their windows: the sign-in notice
# closed by its 关闭, and while on air, every few minutes, the results that
# wait in the room closed one by one by their close buttons (the log says
# which lies on top, and where).
set -euo pipefail

bench_dir="$(cd "$(dirname "$0")" && pwd)"
live_minutes="${1:-30}"
second_minutes="${2:-$live_minutes}"
build="$(cd "${3:-build}" && pwd)"
interval="${PELTRA_MEMORY_INTERVAL:-30}"
csv="${PELTRA_MEMORY_CSV:-}"

for tool in xdotool xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "memory.sh: $tool is missing (apt-get install xdotool x11-utils)" >&2
        exit 1
    fi
done
if [ ! -x "$build/peltra" ]; then
    echo "memory.sh: $build/peltra is missing (build the target peltra)" >&2
    exit 1
fi

started=()
client_pid=""
cleanup() {
    if [ -n "$client_pid" ] && kill -0 "$client_pid" 2>/dev/null; then
        kill "$client_pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$client_pid" 2>/dev/null || break
            sleep 0.2
        done
        kill -9 "$client_pid" 2>/dev/null || true
    fi
    local pid
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        pid="${started[$i]}"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:66
    if xdpyinfo >/dev/null 2>&1 || [ -e /tmp/.X11-unix/X66 ]; then
        echo "memory.sh: display :66 is taken; give DISPLAY or free it" >&2
        exit 1
    fi
    Xvfb :66 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    started+=($!)
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    if ! xdpyinfo >/dev/null 2>&1; then
        echo "memory.sh: Xvfb did not start" >&2
        exit 1
    fi
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        started+=($!)
    else
        echo "memory.sh: no openbox (apt-get install openbox): windows are not managed" >&2
    fi
    if command -v xcompmgr >/dev/null; then
        xcompmgr >/dev/null 2>&1 &
        started+=($!)
    fi
    sleep 1
fi
unset QT_QPA_PLATFORM

# --- the process tree --------------------------------------------------------

# The client and every process below it, one pid a line.
tree_pids() {
    local root="$1"
    ps -e -o pid=,ppid= | awk -v root="$root" '
        { parent[$1] = $2; pids[NR] = $1 }
        END {
            keep[root] = 1; print root
            changed = 1
            while (changed) {
                changed = 0
                for (i in pids) {
                    p = pids[i]
                    if (!(p in keep) && (parent[p] in keep)) { keep[p] = 1; print p; changed = 1 }
                }
            }
        }'
}

rss_kb() {
    awk '/^VmRSS:/ { print $2; found = 1 } END { if (!found) print 0 }' "/proc/$1/status" 2>/dev/null || echo 0
}

# PSS and anonymous PSS of one process in kB ("0 0" once it is gone).
pss_kb() {
    awk '/^Pss:/ { pss = $2 } /^Pss_Anon:/ { anon = $2 } END { print pss + 0, anon + 0 }' \
        "/proc/$1/smaps_rollup" 2>/dev/null || echo "0 0"
}

# One sample (kB): main RSS, tree RSS, tree PSS, tree anonymous PSS,
# renderers, windows (all), shown windows.
sample() {
    local pids main=0 tree=0 pss=0 anon=0 renderers=0 windows=0 shown=0 pid comm parent p a
    pids=$(tree_pids "$client_pid")
    main=$(rss_kb "$client_pid")
    for pid in $pids; do
        tree=$((tree + $(rss_kb "$pid")))
        read -r p a <<<"$(pss_kb "$pid")"
        pss=$((pss + p))
        anon=$((anon + a))
        comm=$(cat "/proc/$pid/comm" 2>/dev/null || true)
        if [ "$comm" = "QtWebEngineProc" ]; then
            # Without the sandbox the renderers are started directly (their
            # command line says so); with it each browser process starts two
            # zygotes, and the renderers are forked from one (and keep its
            # command line).
            parent=$(awk '/^PPid:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
            if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q -- '--type=renderer' \
                || [ "$(cat "/proc/$parent/comm" 2>/dev/null || true)" = "QtWebEngineProc" ]; then
                renderers=$((renderers + 1))
            fi
        fi
        windows=$((windows + $( (xdotool search --pid "$pid" 2>/dev/null || true) | wc -l)))
        shown=$((shown + $( (xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true) | wc -l)))
    done
    echo "$main $tree $pss $anon $renderers $windows $shown"
}

phase=""
t0=$(date +%s)
last_close=$t0
declare -a samples=()

take_sample() {
    local now values main tree pss anon renderers windows shown
    now=$(($(date +%s) - t0))
    values=$(sample)
    read -r main tree pss anon renderers windows shown <<<"$values"
    printf '%-9s %6d s  main RSS %7.1f MB  tree RSS %7.1f MB  tree PSS %7.1f MB (anon %7.1f MB)  renderers %3d  windows %3d (shown %2d)\n' \
        "$phase" "$now" "$(echo "$main / 1024" | bc -l)" "$(echo "$tree / 1024" | bc -l)" \
        "$(echo "$pss / 1024" | bc -l)" "$(echo "$anon / 1024" | bc -l)" "$renderers" "$windows" "$shown"
    samples+=("$phase $now $main $tree $pss $anon $renderers $windows $shown")
    if [ -n "$csv" ]; then
        echo "$phase,$now,$main,$tree,$pss,$anon,$renderers,$windows,$shown" >>"$csv"
    fi
}

# Samples every interval for the given number of seconds (a sample's own
# time counts in the interval).
sample_for() {
    local seconds="$1" end next now
    end=$(($(date +%s) + seconds))
    next=$(date +%s)
    while :; do
        take_sample
        if [[ "$phase" == live-* ]] && [ $(($(date +%s) - last_close)) -ge "$close_every" ]; then
            close_results
            last_close=$(date +%s)
        fi
        next=$((next + interval))
        [ "$next" -le "$end" ] || break
        now=$(date +%s)
        [ "$next" -le "$now" ] || sleep $((next - now))
    done
}

# --- driving the client ------------------------------------------------------

# The id of the client's shown window with that title and, when given, that
# size (waits up to a minute). Titles are compared exactly: several windows
# share one.
shown_now() {
    local name="$1" size="${2:-}" w
    for w in $( (xdotool search --onlyvisible --pid "$client_pid" 2>/dev/null || true)); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null || true)" = "$name" ] || continue
        if [ -n "$size" ] && ! xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: $size\$"; then
            continue
        fi
        echo "$w"
        return 0
    done
    return 1
}
window_named() {
    local name="$1" size="${2:-}" id=""
    for _ in $(seq 120); do
        id=$(shown_now "$name" "$size") && break
        sleep 0.5
    done
    if [ -z "$id" ]; then
        echo "memory.sh: no shown window \"$name\" of the client" >&2
        return 1
    fi
    echo "$id"
}

# Clicks at a point of a window (in the window's own coordinates), the window
# raised first: popups of the room may lie over it.
click_in() {
    local window="$1" x="$2" y="$3"
    xdotool windowraise "$window" 2>/dev/null || true
    sleep 0.3
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.3
    xdotool click 1
    sleep 0.5
}

# The client's log (one file a day, shared by every start of that day).
# (None yet in a fresh build folder.)
log_file() { ls -t "$build"/log/darizu/*.log 2>/dev/null | head -1 || true; }
log_mark=1
mark_log() {
    local file
    file=$(log_file)
    log_mark=$(($(wc -l <"${file:-/dev/null}") + 1))
}
# Whether the log gained a line with that text since the mark.
logged() {
    local file
    file=$(log_file)
    [ -n "$file" ] && tail -n +"$log_mark" "$file" | grep -q -- "$1"
}

# From the home window (first live) or from the live window's summary
# (second live): the live options, the first camera, the start button. Tried
# again while the server has not opened the live room.
go_live() {
    local panel attempt
    mark_log
    for attempt in $(seq 10); do
        if [ "$1" = "first" ]; then
            click_in "$(window_named "$home_title" "$home_size")" "${play_live[@]}"
        else
            click_in "$(window_named "$panel_title")" "${restart_live[@]}"
        fi
        sleep 2
        panel=$(window_named "$panel_title")
        click_in "$panel" "${camera_box[@]}"
        xdotool key Down Return
        sleep 1
        click_in "$panel" "${open_live[@]}"
        for _ in $(seq 20); do
            logged "reply LiveRoomCmd.openLiveRoom .* state 1" && return 0
            sleep 0.5
        done
        echo "memory.sh: not on air yet (attempt $attempt)" >&2
    done
    echo "memory.sh: could not go live" >&2
    return 1
}

# The live window's end button; it is hidden while a PK runs, so it is tried
# again until the live has ended.
end_live() {
    local panel
    mark_log
    for _ in $(seq 60); do
        panel=$(window_named "$panel_title")
        click_in "$panel" "${close_live[@]}"
        for _ in $(seq 10); do
            logged "退出独立直播间" && return 0
            sleep 0.5
        done
        sleep 5
    done
    echo "memory.sh: could not end the live" >&2
    return 1
}

# The activity notice (活动公告) that comes after sign-in lies beside the
# home window; the host closes it with its 关闭 before anything else. It may
# not come at all; one that stays after its button was clicked stops the run.
close_notice() {
    local notice=""
    for _ in $(seq 30); do
        if notice=$(shown_now "$notice_title" "$notice_size"); then
            break
        fi
        sleep 0.5
    done
    [ -n "$notice" ] || return 0
    # (Its page may still be drawing its buttons: clicked again a few times.)
    for _ in $(seq 5); do
        sleep 2
        click_in "$notice" "${notice_close[@]}"
        for _ in $(seq 10); do
            if ! shown_now "$notice_title" "$notice_size" >/dev/null; then
                echo "memory.sh: closed the notice \"$notice_title\" by its 关闭" >&2
                return 0
            fi
            sleep 0.5
        done
    done
    echo "memory.sh: the notice \"$notice_title\" stayed after its 关闭 (${notice_close[*]}) was clicked" >&2
    return 1
}

# The results that wait for their close button lie one at a time in the live
# window's video, the newest on top; the client's log tells which one is on
# top and where ("results of "直播": CLASS "NAME" on top at X,Y WxH, N
# waiting beneath"). The host closes them one by one by their close buttons,
# at these places in each class (x,y in the result; a negative x counts from
# its right edge). The ones the table does not know are left, and said.
declare -A result_close=(
    [rActivityRainMissWidget]="164 149"
    [rActivityWebResult]="269 133"
    [rAnnualBoxAward]="271 96"
    [rBonusResult]="156 476"
    [rChargeBoxResult]="128 248"
    [rSouvenirCardWidget]="153 205"
    [rVoteResult]="340 64"
    # (Activity pages: the ✕ in their top right corner.)
    [rBrowser]="-34 32"
    [RCefWidgetOSR]="-34 32"
)
top_result() {
    local file
    file=$(log_file)
    [ -n "$file" ] || return 0
    tail -n +"$client_mark" "$file" | grep -F "results of \"$panel_title\": " | tail -1 | sed 's/.*results of "[^"]*": //' || true
}
closed_results=0
close_results() {
    local panel top class x y w h at dx dy before
    panel=$(shown_now "$panel_title") || return 0
    for _ in $(seq 12); do
        top=$(top_result)
        [ -n "$top" ] && [ "$top" != "none shown" ] || return 0
        read -r class x y w h <<<"$(echo "$top" | sed -E 's/^([A-Za-z_0-9:]+) "[^"]*" on top at (-?[0-9]+),(-?[0-9]+) ([0-9]+)x([0-9]+).*/\1 \2 \3 \4 \5/')"
        at="${result_close[$class]:-}"
        if [ -z "$at" ]; then
            echo "memory.sh: a result $top lies on top; its close is not known here, left" >&2
            return 0
        fi
        read -r dx dy <<<"$at"
        [ "$dx" -ge 0 ] || dx=$((w + dx))
        before="$top"
        click_in "$panel" $((x + dx)) $((y + dy))
        for _ in $(seq 20); do
            [ "$(top_result)" != "$before" ] && break
            sleep 0.5
        done
        if [ "$(top_result)" = "$before" ]; then
            echo "memory.sh: $top stayed after a click on its close" >&2
            return 0
        fi
        closed_results=$((closed_results + 1))
        echo "memory.sh: closed $class by its close (now on top: $(top_result))" >&2
    done
}

# Places of the buttons in their windows, whose sizes are fixed (the live
# window at its first size).
home_title="Peltra"
home_size="325x752"
panel_title="直播"
play_live=(162 249)
camera_box=(680 403)
open_live=(646 719)
close_live=(955 22)
restart_live=(655 386)
notice_title="活动公告"
notice_size="388x729"
notice_close=(211 691)
# How often the host looks at the room and closes the results waiting there.
close_every="${PELTRA_MEMORY_CLOSE_EVERY:-180}"

# --- the run -----------------------------------------------------------------

cd "$build"
file=$(log_file)
client_mark=$(($(wc -l <"${file:-/dev/null}") + 1))
echo 123456 | ./peltra --username 13800000001 --password-stdin >/dev/null 2>&1 &
client_pid=$!
phase="start"
window_named "$home_title" "$home_size" >/dev/null
close_notice
sleep 5
take_sample

phase="live-1"
go_live first
sample_for $((live_minutes * 60))
phase="ended"
end_live
sample_for 120
phase="live-2"
go_live again
sample_for $((second_minutes * 60))
phase="ended-2"
end_live
sample_for 60

# --- the figures -------------------------------------------------------------

printf '%s\n' "${samples[@]}" | python3 "$bench_dir/support/memory_figures.py"
