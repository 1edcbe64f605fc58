#!/usr/bin/env bash
# The windows as a user meets them on a desktop: the kept geometry over
# restarts, closing, stacking, full screen and the window types, on a virtual
# display bare or under a window manager.
# Usage: desktop_tests.sh PROGRAM_DIR bare|openbox
set -uo pipefail
program_dir=$1
mode=$2
here=$(dirname "$0")
. "$here/xsession.sh"

# Whether the outer rectangle of window $1 fits: "corner" (bottom-right
# corner of the screen), "off" (beyond it), "screen" (covering its width) or
# "centre" (in the middle, to a pixel).
placed() {
  local left top width height
  read -r left top width height <<<"$(outer_geometry "$1")"
  case $2 in
    corner) [ $((left + width)) = 1024 ] && [ $((top + height)) = 768 ] ;;
    off) { [ "$left" -ge 1024 ] && [ "$top" -ge 768 ]; } || ! xwininfo -id "$1" | grep -q IsViewable ;;
    screen) [ "$left" -le 0 ] && [ $((left + width)) -ge 1024 ] ;;
    centre) [ $(((2 * left + width - 1024) ** 2)) -le 4 ] && [ $(((2 * top + height - 768) ** 2)) -le 4 ] ;;
  esac
}
# Whether the Motif hints of window $1 ask for functions without any of the
# bits $2: close 32, maximise 16, minimise 8.
functions_without() {
  local flags functions
  read -r flags functions _ <<<"$(xprop -id "$1" _MOTIF_WM_HINTS | awk -F' = ' '{gsub(",", ""); print $2}')"
  [ $((flags & 1)) = 1 ] && [ $((functions & $2)) = 0 ]
}

begin_session "$program_dir"

# Settings in code page 936, CR LF, from lines given as arguments.
settings() {
  rm -f "$work/vantorel.ini" "$work/postini.ini"
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t GBK >"$work/vantorel.ini"
}
form_value() {
  tr -d '\r' <"$work/vantorel.ini" | awk -F= -v k="$1" '$1 == k {print $2}'
}


# 1. What Exit stores is what the next start-up shows, over three restarts.
for border in 1 2; do
  settings "[info]" "bcbj=1" "bk=$border" "[form]" "ftimer_l=100" "ftimer_t=50" "ftimer_w=200" "ftimer_h=400" \
    "fmain_l=10" "fmain_t=20" "fsetup_l=300" "fsetup_t=200"
  shown=()
  xev -root -event substructure >"$work/created.log" 2>&1 &
  watcher=$!
  sleep 0.3
  for _ in 1 2 3; do
    start_program
    [ -n "$watcher" ] && kill "$watcher" && watcher=
    shown+=("$(outer_geometry "$timer") / $(outer_geometry "$panel" | cut -d' ' -f1-2)")
    exit_program
  done
  stored="$(form_value ftimer_l) $(form_value ftimer_t) $(form_value ftimer_w) $(form_value ftimer_h)"
  stored+=" / $(form_value fmain_l) $(form_value fmain_t) / $(form_value fsetup_l) $(form_value fsetup_t)"
  echo "# border $border: shown ${shown[*]}; stored $stored"
  # Made where it was left, not shown at the default place and moved there.
  check "the timer window is first shown at its kept size (border $border)" \
    grep -q "^    parent 0x[0-9a-f]*, window 0x[0-9a-f]*, ([0-9-]*,[0-9-]*), width 200, height 400" "$work/created.log"
  check "the kept geometry does not drift over three restarts (border $border)" \
    test "${shown[*]} | $stored" = "100 50 200 400 / 10 20 100 50 200 400 / 10 20 100 50 200 400 / 10 20 | 100 50 200 400 / 10 20 / 300 200"
done

# 2. The defaults: the control panel's frame in the bottom-right corner.
settings "[info]"
start_program
check "by default the control panel's frame ends in the bottom-right corner" \
  placed "$panel" corner

# A second start shows the running program's windows and ends: no second pair.
xdotool windowfocus --sync "$timer"
timeout 10 "$work/jsq" >>"$work/second.log" 2>&1
check "a second start ends at once with success" test $? = 0
check "a second start makes no second timer window" test "$(count_titled "计时器")" = 1
check "a second start gives the running control panel the focus" eventually bash -c "[ \"\$(xdotool getwindowfocus)\" = $panel ]"

for window in "$panel" "$timer"; do
  check "window $window shows the program's icon" bash -c "xprop -id $window _NET_WM_ICON | grep -q 'Icon (16 x 16)'"
done
check "the control panel is a normal window, not a dialog" \
  bash -c "xprop -id $panel _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_NORMAL && ! xprop -id $panel WM_TRANSIENT_FOR | grep -q 'window id'"
# Motif hints: flags, functions, decorations; the functions hold no close (32), minimise (8) or maximise (16).
check "the timer window asks for no close, minimise or maximise button" functions_without "$timer" 56

# 3. Stay-on-top is switched on the window as it is, and the focus stays.
timer_id=$timer
keys_to "$panel" alt+a
about=$(window_titled "关于")
check "the about box is centred on the screen, frame included" eventually placed "$about" centre
check "the timer window keeps its X window while the about box is open" test "$(window_titled "计时器")" = "$timer_id"
check "the timer window is not on top while the about box is open" \
  bash -c "! xprop -id $timer _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
check "the about box asks for no minimise or maximise button" functions_without "$about" 24
# openbox offers minimise whatever the hints say; maximise it leaves out for a fixed size.
if [ "$mode" = openbox ]; then
  check "the about box cannot be maximised" bash -c "! xprop -id $about _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
fi
keys_to "$about" alt+c
eventually gone "$about"
check "the timer window is on top again after the about box" \
  eventually bash -c "xprop -id $timer _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
check "the timer window keeps its X window after the about box" test "$(window_titled "计时器")" = "$timer_id"
check "the control panel has the focus again after the about box" test "$(focused_window)" = "$panel"

keys_to "$panel" alt+t
setup=$(window_titled "设置")
check "the setup dialog asks for no minimise or maximise button" functions_without "$setup" 24
if [ "$mode" = openbox ]; then
  check "the setup dialog cannot be maximised" bash -c "! xprop -id $setup _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
fi
keys_to "$setup" Escape
eventually gone "$setup"
check "the timer window keeps its X window after the setup dialog" test "$(window_titled "计时器")" = "$timer_id"

# The font dialog from the main read-out's menu.
read -r left top _ <<<"$(xwininfo -id "$timer" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')"
xdotool mousemove $((left + 80)) $((top + 184)) click 3
sleep 0.4
xdotool key f
fonts=$(window_titled "字体")
check "the read-out's menu opens the font dialog" test -n "$fonts"
[ -n "$fonts" ] && keys_to "$fonts" Escape && eventually gone "$fonts"
check "the timer window keeps its X window after the font dialog" test "$(window_titled "计时器")" = "$timer_id"
check "the timer window is on top again after the font dialog" \
  eventually bash -c "xprop -id $timer _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"

# 4. A close request from the window manager leaves the timer window up.
if [ "$mode" = openbox ]; then
  keys_to "$timer" alt+F4
  sleep 0.5
  check "Alt+F4 on the timer window leaves it on the screen" bash -c "xwininfo -id $timer | grep -q IsViewable"
fi

# 5. Full screen, the about box, and back to where both windows were.
before=$(outer_geometry "$timer")
echo "# before full screen: $before"
keys_to "$panel" alt+f
check "full screen gives the timer window the whole width of the screen" \
  eventually placed "$timer" screen
check "full screen moves the control panel off the screen" \
  eventually placed "$panel" off
xdotool key --window "$timer" alt+a 2>/dev/null || true
keys_to "$timer" alt+a
about=$(window_titled "关于")
[ -n "$about" ] && keys_to "$about" alt+c && eventually gone "$about"
# The about box has handed the timer window its stay-on-top back.
eventually bash -c "xprop -id $timer _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
keys_to "$timer" alt+h
check "恢复 after the about box returns the timer window to where it was" eventually geometry_is "$timer" "$before"
echo "# after 恢复: $(outer_geometry "$timer")"
check "恢复 puts the control panel in the bottom-right corner" \
  eventually placed "$panel" corner
echo "# control panel after 恢复: $(outer_geometry "$panel"), $(xprop -id "$panel" _NET_WM_STATE WM_STATE | tr '\n' ' ')"
exit_program

# 6. Start-up in full screen.
settings "[info]" "bcbj=1" "[form]" "ftimer_l=100" "ftimer_t=50" "ftimer_w=200" "ftimer_h=400" "ftimer_max=1" \
  "fmain_l=10" "fmain_t=20"
xev -root -event substructure >"$work/mapped.log" 2>&1 &
watcher=$!
sleep 0.3
start_program
kill "$watcher"
# The child of the root that holds window $1: its frame under a window manager.
top_level() {
  local w root parent
  w=$(xwininfo -id "$1" | awk '/Window id:/ {print $4}')  # as the events name it
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while parent=$(xwininfo -id "$w" -tree | awk '/Parent window id:/ {print $4}') && [ "$parent" != "$root" ]; do
    w=$parent
  done
  echo "$w"
}
# The geometry window $1 had when it was first mapped, from the X server's events.
geometry_at_first_map() {
  awk -v w="window $1," '
    /^(CreateNotify|ConfigureNotify|MapNotify) / {kind = $1; next}
    kind != "" && index($0, w) {
      if (kind == "MapNotify") {print geometry; exit}
      if (match($0, /\([-0-9]+,[-0-9]+\), width [0-9]+, height [0-9]+/)) geometry = substr($0, RSTART, RLENGTH)
    }
    {kind = ""}' "$work/mapped.log"
}
shown_first=$(geometry_at_first_map "$(top_level "$timer")")
echo "# the timer window first shown at $shown_first"
check "a kept full screen shows the timer window over the screen from the first moment" \
  test "$shown_first" = "(0,0), width 1024, height 768"
check "a kept full screen comes back with the timer window over the screen" \
  eventually placed "$timer" screen
check "a kept full screen comes back with the control panel off the screen" \
  eventually placed "$panel" off
keys_to "$timer" alt+h
check "恢复 from a kept full screen gives the stored window back" eventually geometry_is "$timer" "100 50 200 400"
echo "# after 恢复: $(outer_geometry "$timer")"
exit_program
check "the program ended at each Exit" test -z "$JSQ_PID"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
