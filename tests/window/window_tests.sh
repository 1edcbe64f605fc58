#!/usr/bin/env bash
# Starts the built program from a temporary program directory on a virtual
# display and drives it as a user would: keys, window titles and properties.
# Usage: window_tests.sh PROGRAM_DIR SCREENSHOT_DIR bare|openbox
set -uo pipefail
program_dir=$1
shots=$2
mode=${3:-bare}
here=$(dirname "$0")
. "$here/xsession.sh"

mkdir -p "$shots"
begin_session "$program_dir"
rm -f "$work/vantorel.ini" "$work/postini.ini"  # a fresh start, whatever a manual run left behind
"$work/jsq" >"$work/jsq.log" 2>&1 &
JSQ_PID=$!

panel=$(window_titled "岚拓计时软件(控制面板)")
timer=$(window_titled "计时器")
check "the control panel appears with its caption" test -n "$panel"
check "the timer window appears with its caption" test -n "$timer"
[ -n "$panel" ] && [ -n "$timer" ] || { echo "$passed passed, $failed failed"; exit 1; }

check "the timer window stays on top" bash -c "xprop -id $timer _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
check "the timer window is drawn at opacity 200" \
  bash -c "xprop -id $timer _NET_WM_WINDOW_OPACITY | grep -q '= 3368601800'"

# The main read-out, dxfTimer1, within the timer window.
readout() { snap "$timer" 8 168 145 33 "$work/$1.png"; }
readout idle

keys_to "$panel" s
changed=false
for _ in $(seq 50); do
  readout running
  [ "$(pixels_differing "$work/idle.png" "$work/running.png")" != 0 ] && { changed=true; break; }
  sleep 0.1
done
check "S starts a turn whose read-out changes" $changed
sleep 1.2
snap "$timer" 0 0 "" "" "$shots/timer-window.png"
snap "$panel" 0 0 "" "" "$shots/control-panel.png"

keys_to "$panel" s
sleep 0.4  # let the key be handled before the first look
readout stopped
sleep 1.3
readout later
check "S again stops the turn" test "$(pixels_differing "$work/stopped.png" "$work/later.png")" = 0

keys_to "$panel" alt+w
sleep 0.3
readout reset
check "Reset brings the read-out back to zero" test "$(pixels_differing "$work/idle.png" "$work/reset.png")" = 0

keys_to "$panel" alt+a
about=$(window_titled "关于")
check "About opens the about box" test -n "$about"
timer=$(window_titled "计时器")
check "the timer window is not on top while the about box is open" \
  bash -c "! xprop -id $timer _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
[ -n "$about" ] && snap "$about" 0 0 "" "" "$shots/about-box.png"
[ -n "$about" ] && keys_to "$about" alt+c
check "the about box closes with its button" eventually gone "$about"
timer=$(window_titled "计时器")
check "the timer window is on top again" bash -c "xprop -id $timer _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"

keys_to "$panel" alt+t
setup=$(window_titled "设置")
check "Setup opens the setup dialog" test -n "$setup"
[ -n "$setup" ] && snap "$setup" 0 0 "" "" "$shots/setup-dialog.png"
[ -n "$setup" ] && keys_to "$setup" Escape
[ -n "$setup" ] && eventually gone "$setup"
check "the setup dialog closes without storing anything" test ! -e "$work/vantorel.ini"

# Design mode from the window menu, then drag the main read-out down.
timer_at() {  # screen position of a point of the timer window
  local left top
  left=$(xwininfo -id "$timer" | awk '/Absolute upper-left X/ {print $4}')
  top=$(xwininfo -id "$timer" | awk '/Absolute upper-left Y/ {print $4}')
  echo "$((left + $1)) $((top + $2))"
}
xdotool windowfocus --sync "$timer"
read -r x y <<<"$(timer_at 80 160)"
xdotool mousemove "$x" "$y" click 3
sleep 0.4
xdotool mousemove $((x + 60)) $((y + 11)) click 1
check "the window menu enters design mode" test -n "$(window_titled "计时器(设计模式)")"
readout before_drag
read -r x y <<<"$(timer_at 80 184)"
xdotool mousemove "$x" "$y" mousedown 1 mousemove "$x" $((y + 20)) mousemove "$x" $((y + 45)) mouseup 1
sleep 0.5
readout after_drag
check "in design mode the read-out can be dragged away" \
  test "$(pixels_differing "$work/before_drag.png" "$work/after_drag.png")" != 0

keys_to "$panel" alt+x
status=timeout
for _ in $(seq 100); do
  if ! kill -0 "$JSQ_PID" 2>/dev/null; then
    wait "$JSQ_PID"
    status=$?
    break
  fi
  sleep 0.1
done
JSQ_PID=
check "Exit ends the program with status 0" test "$status" = 0
[ "$status" = 0 ] || tail -30 "$work/jsq.log"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
