#!/usr/bin/env bash
# The stage page's colours in a real browser, the usual set and the
# colour-blind-safe one (?colours=safe): at each phase of a short turn the
# page says the phase in a word beside its colour, and every text keeps its
# contrast.
# Usage: palette_test.sh PROGRAM_DIR SCREENSHOT_DIR
set -uo pipefail
program_dir=$1
shots=$2
mode=browser
here=$(dirname "$0")
. "$here/../window/xsession.sh"

free_port() { /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

mkdir -p "$shots"
begin_session "$program_dir"
# A turn of 5 s with its alarm at 3 s, then overtime.
printf '[info]\r\nbzs=5\r\nbjs=3\r\ncs=1\r\n' >"$work/vantorel.ini"
stage=$(free_port)
"$work/jsq" --stage-port "$stage" >"$work/jsq.log" 2>&1 &
JSQ_PID=$!
panel=$(window_titled "岚拓计时软件(控制面板)")
check "the control panel appears" test -n "$panel"

for colours in usual safe; do
  devtools=$(free_port)
  profile=$(mktemp -d)
  chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars --no-first-run --window-size=1280,720 \
    --user-data-dir="$profile" --remote-debugging-port="$devtools" "http://127.0.0.1:$stage/?colours=$colours" \
    >/dev/null 2>&1 &
  browser=$!
  check "the $colours colours say each phase in a word, every text readable" \
    /usr/bin/python3 "$here/palette_browser.py" "$devtools" "$shots" "$panel" "$colours"
  kill "$browser" 2>/dev/null
  wait "$browser" 2>/dev/null
  rm -rf "$profile"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
