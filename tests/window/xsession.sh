# Shared helpers for driving the built program on a virtual display.
# Source it; it defines functions and needs no arguments.

# Starts Xvfb on a free display and exports DISPLAY; sets XVFB_PID.
start_xvfb() {
  local d
  for d in $(seq 91 140); do
    [ -e "/tmp/.X$d-lock" ] || [ -e "/tmp/.X11-unix/X$d" ] || break
  done
  Xvfb ":$d" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$d"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "Xvfb did not start" >&2
  return 1
}

# The id of the viewable top-level window whose title is exactly $1; waits up to 10 s.
window_titled() {
  local title=$1 w
  for _ in $(seq 100); do
    for w in $(xdotool search --name . 2>/dev/null); do
      if [ "$(xprop -id "$w" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ] &&
         xwininfo -id "$w" 2>/dev/null | grep -q IsViewable; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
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

# Types keys ($2...) into window $1.
keys_to() {
  local w=$1
  shift
  xdotool windowfocus --sync "$w"
  xdotool key --delay 60 "$@"
}
