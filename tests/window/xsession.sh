# Shared helpers for driving the built program on a virtual display.
# Source it; it defines functions and needs no arguments.

# Copies the program directory $1 into a temporary one ($work), starts the
# display ($mode: bare or openbox) and ends it all when the script exits.
begin_session() {
  work=$(mktemp -d)
  passed=0
  failed=0
  trap end_session EXIT
  cp -r "$1"/. "$work"/
  # No sound device on a virtual display: the silent driver, named, as a
  # user without loudspeakers would; a failing device would be reported.
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  # The virtual display is the whole desktop: not the tester's Wayland
  # session or session bus, whose shortcut services would be used instead.
  unset WAYLAND_DISPLAY XDG_SESSION_TYPE DBUS_SESSION_BUS_ADDRESS
  start_xvfb || exit 1
  if [ "$mode" = openbox ]; then start_window_manager || exit 1; fi
}
end_session() {
  [ -n "${JSQ_PID:-}" ] && kill "$JSQ_PID" 2>/dev/null
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
  # Waited for: a server still going away would remove the socket of the next
  # one that took its display number.
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$work"
}

# Counts and reports a check of the test that runs on $mode.
check() {  # check "what" command...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok - $what ($mode)"
  else
    failed=$((failed + 1))
    echo "not ok - $what ($mode)"
  fi
}

# Starts Xvfb on a display it picks itself (tests may run side by side) and
# exports DISPLAY; sets XVFB_PID. The screen is $SCREEN_SIZE, 1024x768 unless set.
# -noreset: a test whose last client goes must not find the server resetting
# when it connects again.
start_xvfb() {
  local numberfile
  numberfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${SCREEN_SIZE:-1024x768}x24" -nolisten tcp -noreset 3>"$numberfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    if [ -s "$numberfile" ]; then
      export DISPLAY=":$(head -1 "$numberfile")"
      rm -f "$numberfile"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    sleep 0.05
  done
  rm -f "$numberfile"
  echo "Xvfb did not start" >&2
  return 1
}

# The id of the viewable top-level window whose title is exactly $1; waits up
# to 10 s. With a second argument "mapped-or-not", a minimised one will do.
window_titled() {
  local title=$1 state=${2:-IsViewable} w
  for _ in $(seq 100); do
    for w in $(xdotool search --name . 2>/dev/null); do
      if [ "$(xprop -id "$w" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ] &&
         { [ "$state" = mapped-or-not ] || xwininfo -id "$w" 2>/dev/null | grep -q IsViewable; }; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# How many viewable top-level windows have exactly the title $1.
count_titled() {
  local w n=0
  for w in $(xdotool search --name . 2>/dev/null); do
    [ "$(xprop -id "$w" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ] &&
      xwininfo -id "$w" 2>/dev/null | grep -q IsViewable && n=$((n + 1))
  done
  echo "$n"
}

# Saves the part of window $1 at x $2, y $3, size $4 x $5 (or the whole window) as $6.
snap() {
  local w=$1 x=$2 y=$3 width=$4 height=$5 out=$6 left top
  left=$(xwininfo -id "$w" | awk '/Absolute upper-left X/ {print $4}')
  top=$(xwininfo -id "$w" | awk '/Absolute upper-left Y/ {print $4}')
  if [ -z "$width" ]; then
    width=$(xwininfo -id "$w" | awk '/Width:/ {print $2}')
    height=$(xwininfo -id "$w" | awk '/Height:/ {print $2}')
  fi
  import -window root -crop "${width}x${height}+$((left + x))+$((top + y))" +repage "$out"
}

# The number of pixels in which two images differ.
pixels_differing() {
  compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# Runs the command given until it succeeds, for at most 5 s: a window
# manager and the program answer in their own time.
eventually() {
  local _
  for _ in $(seq "${TRIES:-100}"); do
    "$@" && return 0
    sleep 0.05
  done
  "$@"
}

# The same for at most 15 s: a cue some seconds into a real turn.
eventually_long() { TRIES=300 eventually "$@"; }

# Whether the window manager, if one runs, has made window $1 the active one.
active() {
  [ "$mode" != openbox ] || xprop -root _NET_ACTIVE_WINDOW | grep -q "# $(printf '0x%x' "$1")\$"
}

# Opens window $1's menu with a right click at $2, $3 on the screen and types
# the keys given ($4...) into it, in one stream: the program takes them after
# the click, so they reach the menu however long it takes to show. The window
# is made the active one first: a manager takes the clicks on another one to
# activate it, and hands them on after the keys.
window_menu_at() {
  local w=$1 x=$2 y=$3
  shift 3
  xdotool windowfocus --sync "$w"
  eventually active "$w"
  xdotool mousemove "$x" "$y" click 3 key --delay 60 "$@"
}

# Whether window $1 is no longer on the screen.
gone() {
  ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable
}

# Types keys ($2...) into window $1.
keys_to() {
  local w=$1
  shift
  xdotool windowfocus --sync "$w"
  xdotool key --delay 60 "$@"
}

# Starts openbox on the display and waits until it manages the screen; sets WM_PID.
start_window_manager() {
  local log tries=0
  log=$(mktemp)
  openbox >"$log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 400); do  # 20 s: a first start on a new machine is slow
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { rm -f "$log"; return 0; }
    # One that gave up at once (the display was not yet taking clients) gets
    # another go.
    if ! kill -0 "$WM_PID" 2>/dev/null && [ $((tries += 1)) -le 3 ]; then
      sleep 0.5
      openbox >>"$log" 2>&1 &
      WM_PID=$!
    fi
    sleep 0.05
  done
  echo "openbox did not start on $DISPLAY:" >&2
  cat "$log" >&2
  rm -f "$log"
  return 1
}

# The outer rectangle of window $1, frame included, as "left top width height".
outer_geometry() {
  local info l r t b
  info=$(xwininfo -id "$1")
  read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | awk -F' = ' '/=/ {gsub(",", ""); print $2}')"
  echo "$info" | awk -v l="${l:-0}" -v r="${r:-0}" -v t="${t:-0}" -v b="${b:-0}" '
    /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
    END {print x - l, y - t, w + l + r, h + t + b}'
}

# Starts the program in $work (with the arguments given) and finds its
# windows: $timer and $panel; sets JSQ_PID.
start_program() {
  "$work/jsq" "$@" >>"$work/jsq.log" 2>&1 &
  JSQ_PID=$!
  timer=$(window_titled "计时器")
  panel=$(window_titled "岚拓计时软件(控制面板)" mapped-or-not)
  sleep 0.5  # the window manager frames the windows and they settle
}
# Exits through the control panel and waits for the program to end.
exit_program() {
  keys_to "$panel" alt+x
  for _ in $(seq 100); do
    kill -0 "$JSQ_PID" 2>/dev/null || { wait "$JSQ_PID"; JSQ_PID=; return 0; }
    sleep 0.1
  done
  return 1
}

# Whether the outer rectangle of window $1 is "$2" ("left top width height").
geometry_is() { [ "$(outer_geometry "$1")" = "$2" ]; }

# The window that has the keyboard focus.
focused_window() {
  xdotool getwindowfocus 2>/dev/null
}
