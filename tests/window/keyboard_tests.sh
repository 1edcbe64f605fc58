#!/usr/bin/env bash
# The program with the keyboard alone: the timer window's menu by the menu
# key, design mode entered from it, an element picked with Tab and moved with
# the arrow keys, design mode left again, the setup dialog and the 赛程
# window opened and closed with keys; then 演示模式 in the colour-blind-safe
# colours through a short turn, each phase in its colour (the words beside
# them are the unit tests').
# Usage: keyboard_tests.sh PROGRAM_DIR bare|openbox
set -uo pipefail
program_dir=$1
mode=${2:-bare}
here=$(dirname "$0")
. "$here/xsession.sh"

begin_session "$program_dir"
rm -f "$work/postini.ini"
# A five-second turn with its warning from three seconds left, overtime on.
printf '%s\r\n' "[info]" "bzs=5" "bjs=3" "cs=1" >"$work/vantorel.ini"
start_program
[ -n "$timer" ] && [ -n "$panel" ] || { echo "$passed passed, $failed failed"; exit 1; }

# The band of the main read-out and below, clear of the clock, whose hands move.
readout_band() { snap "$timer" 0 160 160 100 "$work/$1.png"; }

keys_to "$timer" Menu d
check "the menu key opens the window menu and D enters design mode" test -n "$(window_titled "计时器(设计模式)")"
timer=$(window_titled "计时器(设计模式)")
sleep 0.3
readout_band picked_none
keys_to "$timer" Tab Tab
sleep 0.3
readout_band picked
check "Tab picks the read-out after the clock, and it is outlined" \
  test "$(pixels_differing "$work/picked_none.png" "$work/picked.png")" != 0
keys_to "$timer" shift+Down shift+Down Right
sleep 0.3
readout_band moved
check "the arrow keys move the picked element" \
  test "$(pixels_differing "$work/picked.png" "$work/moved.png")" != 0
keys_to "$timer" shift+Up shift+Up Left
sleep 0.3
readout_band back
check "and move it back by the same steps" test "$(pixels_differing "$work/picked.png" "$work/back.png")" = 0
keys_to "$timer" Menu x
check "the menu key and X leave design mode" test -n "$(window_titled "计时器")"
timer=$(window_titled "计时器")

keys_to "$panel" alt+t
setup=$(window_titled "设置")
check "Alt+T opens the setup dialog" test -n "$setup"
if [ -n "$setup" ]; then
  keys_to "$setup" Tab Tab Tab shift+Tab Escape
  check "Escape closes the setup dialog after a walk with Tab" eventually gone "$setup"
fi

keys_to "$timer" g
contest=$(window_titled "赛程")
check "G opens the 赛程 window" test -n "$contest"
if [ -n "$contest" ]; then
  keys_to "$contest" Tab Tab Escape
  check "Escape closes the 赛程 window" eventually gone "$contest"
fi

# The colour of the screen's pixel at $1, $2, as "#RRGGBB".
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | awk 'NR == 2 {print $3}'; }
corner_is() {
  local left top
  read -r left top <<<"$(xwininfo -id "$timer" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')"
  [ "$(pixel $((left + 2)) $((top + 2)))" = "$1" ]
}
keys_to "$timer" Menu y
check "the menu key and Y turn 演示模式 on" eventually corner_is "#10151C"
keys_to "$timer" Menu b
keys_to "$timer" s
check "the warning is orange in the safe colours" eventually_long corner_is "#E69F00"
check "the time-up is magenta in the safe colours" eventually_long corner_is "#8E1A6E"
keys_to "$timer" s
keys_to "$timer" w

check "Exit ends the program" exit_program
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
