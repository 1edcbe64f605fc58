#!/usr/bin/env bash
# 演示模式 on a 1920x1080 screen as an operator uses it: the window menu's
# dialog kept off the timer window, 演示模式 switched on from the menu, full
# screen over the whole monitor, a short real turn whose colours say the
# warning and the time-up, 恢复, a 自由辩论's two clocks, and Exit keeping
# the designed layout.
# Usage: presentation_tests.sh PROGRAM_DIR SCREENSHOT_DIR bare|openbox
set -uo pipefail
program_dir=$1
shots=$2
mode=$3
here=$(dirname "$0")
. "$here/xsession.sh"
export SCREEN_SIZE=1920x1080

mkdir -p "$shots"
begin_session "$program_dir"

# The colour of the screen's pixel at $1, $2, as "#RRGGBB".
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | awk 'NR == 2 {print $3}'; }
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
# Saves the lower half of the timer window, below the clock and the date, as $1.
lower_half() {
  local width height
  width=$(xwininfo -id "$timer" | awk '/Width:/ {print $2}')
  height=$(xwininfo -id "$timer" | awk '/Height:/ {print $2}')
  snap "$timer" 0 $((height / 2)) "$width" $((height - height / 2)) "$1"
}

# A six-second turn with its warning from three seconds left, overtime on,
# the layout kept at Exit.
rm -f "$work/postini.ini"
printf '%s\r\n' "[info]" "bcbj=1" "bzh=0" "bzm=0" "bzs=6" "bjh=0" "bjm=0" "bjs=3" "cs=1" "jsfs=0" >"$work/vantorel.ini"
# A 赛程 of one 自由辩论 of four minutes a side, the fifth in the 赛程 window's list.
mkdir -p "$work/formats"
printf '%s' '{"name": "自由", "segments": [{"name": "自由辩论", "sides": {"budget": "4:00"}}]}' \
  >"$work/formats/debate.json"
start_program
exit_program
cp "$work/postini.ini" "$work/designed.ini"

start_program
before=$(outer_geometry "$timer")
# The send buffer of the program's connection to the X server, in bytes.
x_send_buffer() {
  ss -xmp | awk -v pid="pid=$JSQ_PID," -v x="/tmp/.X11-unix/X${DISPLAY#:}" '
    $5 == "@" x || $5 == x {server[$6] = 1}
    index($0, pid) && match($0, /tb[0-9]+/) {buffer[$8] = substr($0, RSTART + 2, RLENGTH - 2)}
    END {for (peer in buffer) if (peer in server) print buffer[peer]}'
}
check "a full-screen repaint is queued to the X server without waiting" \
  test "$(x_send_buffer)" -gt "$(cat /proc/sys/net/core/wmem_default)"
xdotool windowfocus --sync "$timer"
left=$(xwininfo -id "$timer" | awk '/Absolute upper-left X/ {print $4}')
top=$(xwininfo -id "$timer" | awk '/Absolute upper-left Y/ {print $4}')

# The window menu's dialogs open on the control panel, not over the
# read-out the hall sees: 远程显示…, the menu's last item but one.
window_menu_at "$timer" $((left + 80)) $((top + 160)) Up Up Return
remote=$(window_titled "远程显示")
check "the menu's 远程显示… opens it" test -n "$remote"
apart() {  # whether the outer rectangles "$1" and "$2" share no pixel
  local ax ay aw ah bx by bw bh
  read -r ax ay aw ah <<<"$1"
  read -r bx by bw bh <<<"$2"
  [ $((ax + aw)) -le "$bx" ] || [ $((bx + bw)) -le "$ax" ] || [ $((ay + ah)) -le "$by" ] || [ $((by + bh)) -le "$ay" ]
}
centre_x() {
  local x w
  read -r x _ w _ <<<"$1"
  echo $((x + w / 2))
}
# Placed once the window manager has framed it: on a busy machine a moment later.
off_timer() { apart "$(outer_geometry "$remote")" "$(outer_geometry "$timer")"; }
centred_on_panel() {
  local offset=$(($(centre_x "$(outer_geometry "$remote")") - $(centre_x "$(outer_geometry "$panel")")))
  [ "${offset#-}" -le 2 ]
}
check "远程显示 opens off the timer window" eventually off_timer
check "远程显示 opens centred on the control panel" eventually centred_on_panel
keys_to "$remote" Escape
check "远程显示 closes with Escape" eventually gone "$remote"

window_menu_at "$timer" $((left + 80)) $((top + 160)) y
check "the window menu's 演示模式 turns the window dark" eventually pixel_is $((left + 2)) $((top + 2)) "#10151C"
lower_half "$work/idle-small.png"

keys_to "$timer" f
check "full screen covers the whole monitor, frame and all" eventually geometry_is "$timer" "0 0 1920 1080"
check "the window is full screen for the window system" \
  bash -c "xprop -id $timer _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN"
[ "$mode" = openbox ] && check "no frame or title bar around it" \
  bash -c "! xprop -id $timer _NET_FRAME_EXTENTS | grep -q '= [1-9]\|, [1-9]'"
sleep 0.5
import -window root "$work/idle.png"
# The height in pixels of what is drawn in the read-outs' colour (or $3) in
# the part $2 (WxH+X+Y) of the screenshot $1.
# (1 for none: all of it trimmed.)
digits_high() {
  convert "$1" -crop "$2" +repage -fill black +opaque "${3:-#F0CAA6}" -trim -format "%h" info: 2>/dev/null
}
# The arrangement (320 x 180 designed) fills 1920 x 1080 above the copy of
# the buttons, five and a half times over: the read-out's band is the middle
# half of the screen; the digits in the chosen colour, without the hours
# while they are zero.
digits=$(digits_high "$work/idle.png" 1920x540+0+230)
echo "# digits $digits pixels high"
check "the main read-out's digits are a third of the screen high" test "${digits:-0}" -ge 360

# A message for everyone: a band across the top, the read-out as large as
# before; then the screen black for the hall, and back.
"$work/jsq" --message "请结束发言 <b>" --everyone
check "a message for everyone shows in a band at the top of the screen" eventually pixel_is 60 20 "#B00020"
sleep 0.3
import -window root "$shots/presentation-message.png"
digits=$(digits_high "$shots/presentation-message.png" 1920x540+0+230)
check "the message leaves the read-out's digits as high as before" test "${digits:-0}" -ge 360
"$work/jsq" --blackout
check "B's command blacks the hall's screen" eventually pixel_is 960 540 "#000000"
"$work/jsq" --blackout
check "and brings it back" eventually pixel_is 960 1070 "#10151C"
"$work/jsq" --message ""
check "an empty message clears the band" eventually pixel_is 60 20 "#10151C"

keys_to "$timer" s
check "the background turns amber in the warning" eventually_long pixel_is 10 1070 "#F5A623"
check "the background turns red at time-up" eventually_long pixel_is 10 1070 "#A8161B"
sleep 1.2
import -window root "$shots/presentation-time-up.png"

keys_to "$timer" h
check "恢复 returns the window exactly where it was" eventually geometry_is "$timer" "$before"
keys_to "$timer" w
sleep 0.5
lower_half "$work/idle-again.png"
check "恢复 and Reset show the arrangement as before" \
  test "$(pixels_differing "$work/idle-small.png" "$work/idle-again.png")" = 0

# A 自由辩论 from the 赛程 window: both sides' clocks large, side by side.
keys_to "$timer" g
contest=$(window_titled "赛程")
keys_to "$contest" End  # the last: our own format
keys_to "$timer" f
check "full screen again" eventually geometry_is "$timer" "0 0 1920 1080"
xdotool windowraise "$timer"
keys_to "$timer" s
sleep 1.5
import -window root "$shots/presentation-free-debate.png"
# The left side runs in the read-outs' colour; the right one waits, dimmed:
# in the colour drawn most there after the background.
free_debate="$shots/presentation-free-debate.png"
waiting=$(convert "$free_debate" -crop 960x540+960+270 +repage -format %c histogram:info:- |
  sort -rn | awk 'NR == 2 {print $3}')
echo "# the waiting side drawn in $waiting"
check "the waiting side's clock is dimmed" test "$waiting" != "#F0CAA6" -a "$waiting" != "#10151C"
for half in "left 0 #F0CAA6" "right 960 $waiting"; do
  set -- $half
  high=$(digits_high "$free_debate" "960x540+$2+270" "$3")
  echo "# $1 side's digits $high pixels high"
  check "the $1 side's clock is a seventh of the screen high" test "${high:-0}" -ge 150
done
check "the two clocks stand apart: the middle of the screen between them is clear" \
  test "$(digits_high "$free_debate" 30x540+945+270)" -le 1 -a "$(digits_high "$free_debate" 30x540+945+270 "$waiting")" -le 1
keys_to "$timer" h
check "恢复 from the 自由辩论" eventually geometry_is "$timer" "$before"

exit_program
check "Exit in 演示模式 keeps the designed layout byte for byte" cmp "$work/designed.ini" "$work/postini.ini"
check "Exit in 演示模式 keeps 演示模式 on" grep -q "ftimer_present=1" "$work/vantorel.ini"

# Full screen first and 演示模式 after, from the menu: the window covers the
# monitor as when 演示模式 comes first, 恢复 returns it, and the layout kept
# is the designed one, not full screen's centred column.
has_state() { xprop -id "$1" _NET_WM_STATE | grep -q "$2"; }
frameless() { ! xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '= [1-9]\|, [1-9]'; }
not() { ! "$@"; }
start_program
before=$(outer_geometry "$timer")
left=$(xwininfo -id "$timer" | awk '/Absolute upper-left X/ {print $4}')
top=$(xwininfo -id "$timer" | awk '/Absolute upper-left Y/ {print $4}')
keys_to "$timer" Menu y
check "the window menu turns 演示模式 off" eventually not pixel_is $((left + 2)) $((top + 2)) "#10151C"
keys_to "$timer" f
check "full screen outside 演示模式 maximises the window" eventually has_state "$timer" _NET_WM_STATE_MAXIMIZED_VERT
keys_to "$timer" Menu y
check "演示模式 then covers the whole monitor" eventually geometry_is "$timer" "0 0 1920 1080"
check "as full screen for the window system" eventually has_state "$timer" _NET_WM_STATE_FULLSCREEN
check "no longer maximised" eventually not has_state "$timer" _NET_WM_STATE_MAXIMIZED
[ "$mode" = openbox ] && check "without the frame or title bar" eventually frameless "$timer"
keys_to "$timer" h
check "恢复 returns the window where it was before full screen" eventually geometry_is "$timer" "$before"
exit_program
check "Exit keeps the designed layout, not full screen's column" cmp "$work/designed.ini" "$work/postini.ini"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
