#!/usr/bin/env bash
# A 赛程 of three short segments as an operator runs it: the 赛程 window from
# the key G, the format chosen, a real turn, 下一环节 to a 自由辩论 with its
# two clocks and the key V, the record, a kill mid-speech and the contest
# taken up again; the timer window and the stage view follow.
# Usage: contest_tests.sh PROGRAM_DIR SCREENSHOT_DIR bare|openbox
set -uo pipefail
program_dir=$1
shots=$2
mode=$3
here=$(dirname "$0")
. "$here/xsession.sh"

mkdir -p "$shots"
begin_session "$program_dir"
free_port() { /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
stage=$(free_port)
state() { curl -s "http://127.0.0.1:$stage/api/state"; }
field_is() { [ "$(state | python3 -c "import json, sys; print(json.load(sys.stdin)[\"$1\"])")" = "$2" ]; }
segment_is() { field_is segment "$1"; }

rm -rf "$work/vantorel.ini" "$work/postini.ini" "$work/用时记录.csv" "$work/用时记录"
mkdir -p "$work/formats"
cat >"$work/formats/three.json" <<'JSON'
{"name": "三段", "segments": [
  {"name": "甲", "standard": 2, "cues": [{"after": 1, "text": "一秒", "colour": "green"}]},
  {"name": "乙", "sides": {"budget": "0:05"}},
  {"name": "丙", "standard": 2}]}
JSON
start_program --stage-port "$stage"
snap "$timer" 8 309 145 16 "$work/no-segment.png"

keys_to "$timer" g
contest=$(window_titled "赛程")
check "G in the timer window opens the 赛程 window" test -n "$contest"
# The formats' list has the focus: the shipped ones, then ours.
keys_to "$contest" End  # the last: our own format
check "choosing the format loads its first segment" eventually segment_is "甲"
snap "$timer" 8 309 145 16 "$work/segment-1.png"
check "the timer window names the segment" \
  test "$(pixels_differing "$work/no-segment.png" "$work/segment-1.png")" != 0

keys_to "$timer" s
sleep 3.2  # past the time-up
keys_to "$contest" alt+n
check "下一环节 moves the turn and the stage view to the next segment" eventually segment_is "乙"
snap "$timer" 8 309 145 16 "$work/segment-2.png"
check "the timer window names the next segment" \
  test "$(pixels_differing "$work/segment-1.png" "$work/segment-2.png")" != 0
snap "$contest" 0 0 "" "" "$shots/contest-window.png"

# 乙 is a 自由辩论: two clocks in place of the read-out, V passes the clock.
snap "$timer" 8 168 145 33 "$work/sides-idle.png"
keys_to "$timer" s
sleep 1.2
check "the first side's clock runs" field_is currentSide 0
keys_to "$timer" v
check "V passes the clock to the other side" eventually field_is currentSide 1
sleep 1.2
snap "$timer" 8 168 145 33 "$work/sides-running.png"
check "the timer window shows both clocks counting" \
  test "$(pixels_differing "$work/sides-idle.png" "$work/sides-running.png")" != 0
snap "$timer" 0 0 "" "" "$shots/free-debate-window.png"
keys_to "$timer" p

# Full screen the timer stays above other windows: G brings the 赛程 window
# above it, or the keys would go to a window nobody sees.
keys_to "$timer" f
sleep 1
keys_to "$timer" g
if [ "$mode" = openbox ]; then
  stacked_above() {  # window $1 above window $2 in the window manager's order
    xprop -root _NET_CLIENT_LIST_STACKING | python3 -c '
import sys
ids = [int(w, 16) for w in sys.stdin.read().split("#", 1)[1].split(",")]
upper, lower = int(sys.argv[1]), int(sys.argv[2])
sys.exit(0 if upper in ids and lower in ids and ids.index(upper) > ids.index(lower) else 1)' "$1" "$2"
  }
  check "in full screen G brings the 赛程 window above the timer" eventually stacked_above "$contest" "$timer"
  keys_to "$timer" t
  setup=$(window_titled "设置")
  check "and the setup dialog opens above both" eventually stacked_above "$setup" "$contest"
  [ -n "$setup" ] && keys_to "$setup" Escape
fi
keys_to "$timer" h

keys_to "$contest" alt+r
record=$(window_titled "用时记录")
check "用时记录 shows the record" test -n "$record"
[ -n "$record" ] && snap "$record" 0 0 "" "" "$shots/contest-record.png"
[ -n "$record" ] && keys_to "$record" Escape

# Killed mid-speech, the program comes back at the same segment with the
# time used, paused, and says so; 继续 goes on.
keys_to "$timer" c
check "the 自由辩论 goes on" eventually field_is phase running
sleep 1.5
number() { state | python3 -c "import json, sys; s = json.load(sys.stdin); print($1)"; }
used=$(number 's["elapsed"]')
kill -9 "$JSQ_PID"
wait "$JSQ_PID" 2>/dev/null
JSQ_PID=
rows() {  # the contest's file: its heading, its column row, then the rows
  python3 -c 'import csv, glob, sys; rows = list(csv.reader(open(glob.glob(sys.argv[1])[0], encoding="utf-8-sig"))); print(rows[0][1], len(rows) - 4, rows[4][1], rows[4][8])' \
    "$work/用时记录/*三段*.csv"
}
check "the record of the first segment survives a kill" test "$(rows 2>/dev/null)" = "三段 1 甲 时间到"
# Global shortcuts, as the dialog 快捷键… stores them.
printf '[shortcuts]\r\nstart=Ctrl+Alt+S\r\nstop=Ctrl+Alt+T\r\n' >>"$work/vantorel.ini"
start_program --stage-port "$stage"
check "the program starts again after the kill" test -n "$timer"
check "at the segment it was killed in" eventually segment_is "乙"
elapsed=$(number 's["elapsed"]')
check "with the time the speech had used, paused" \
  bash -c "[ '$(number 's["phase"]')' = paused ] && [ '$elapsed' -ge $used ] && [ '$elapsed' -le $((used + 1)) ]"
check "the prompt line says it came back" \
  field_is prompt "已恢复：第2环节「乙」，已用 0:0$elapsed，已暂停，按继续接着计时"
keys_to "$timer" c
check "继续 goes on with the same speech" eventually field_is phase running
# (A side's own end may take the line soon after.)
restored_line_gone() { [ "$(number 's["promptVisible"] and s["prompt"].startswith("已恢复")')" = False ]; }
check "and the prompt line gives way" eventually restored_line_gone
"$work/jsq" --stop >/dev/null 2>&1
"$work/jsq" --reset >/dev/null 2>&1

# Commands from the command line to the running program.
"$work/jsq" --start >"$work/cmd.out" 2>&1
check "jsq --start starts the turn of the running program" \
  bash -c "[ $? = 0 ] && { for _ in \$(seq 50); do curl -s http://127.0.0.1:$stage/api/state | grep -q '\"phase\":\"running\"' && exit 0; sleep 0.1; done; exit 1; }"
"$work/jsq" --start >"$work/cmd.out" 2>&1
status=$?
check "a second --start is refused with the reason" bash -c "[ $status = 1 ] && grep -q 现在不能开始 '$work/cmd.out'"
"$work/jsq" --stop >/dev/null 2>&1
check "jsq --stop stops it" eventually field_is phase idle

# A global shortcut reaches the program while another program has the focus,
# and leaves the focus where it was.
"$work/jsq" --reset >/dev/null 2>&1
xmessage -name rival -title rival "another program" &
rival_pid=$!
rival=$(timeout 10 xdotool search --sync --onlyvisible --name "^rival$" | head -1)
xdotool windowfocus --sync "$rival"
xdotool key ctrl+alt+s
check "Ctrl+Alt+S starts the turn while another program has the focus" eventually field_is phase running
check "the other program keeps the focus" test "$(focused_window)" = "$rival"
xdotool key Num_Lock ctrl+alt+t Num_Lock
check "Ctrl+Alt+T stops it, with NumLock on" eventually field_is phase idle
kill "$rival_pid"

read -r left top _ <<<"$(xwininfo -id "$timer" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')"
# 赛事总览 from the window menu: a window of its own, not modal, moved out of
# the way of what follows.
xdotool windowfocus --sync "$timer"
xdotool mousemove $((left + 80)) $((top + 160)) click 3
sleep 0.4
xdotool key z
overview=$(window_titled "赛事总览")
check "the window menu's 赛事总览… opens the director's overview" test -n "$overview"
[ -n "$overview" ] && xdotool windowmove "$overview" 2000 2000

# The dialog that sets them, from the window menu.
xdotool windowfocus --sync "$timer"
xdotool mousemove $((left + 80)) $((top + 160)) click 3
sleep 0.4
xdotool key k
shortcuts=$(window_titled "快捷键")
check "the window menu's 快捷键… opens the shortcuts dialog" test -n "$shortcuts"
if [ -n "$shortcuts" ]; then
  sleep 0.3
  snap "$shortcuts" 0 0 "" "" "$shots/shortcuts-dialog.png"
  keys_to "$shortcuts" Escape
  eventually gone "$shortcuts"
fi
kill "$JSQ_PID"
wait "$JSQ_PID" 2>/dev/null
JSQ_PID=
"$work/jsq" --reset >"$work/cmd.out" 2>&1
status=$?
sleep 0.5
windows=$(count_titled "计时器")
check "with no program running a command fails, says so and starts nothing" \
  bash -c "[ $status = 1 ] && grep -qE '没有正在运行|is not running' '$work/cmd.out' && [ $windows = 0 ]"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
