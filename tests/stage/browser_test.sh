#!/usr/bin/env bash
# The stage page in a real browser: headless Chromium follows a turn started
# at the control panel of the program, served with --stage-port.
# Usage: browser_test.sh PROGRAM_DIR SCREENSHOT_DIR
set -uo pipefail
program_dir=$1
shots=$2
mode=browser
here=$(dirname "$0")
. "$here/../window/xsession.sh"

free_port() { /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

mkdir -p "$shots"
begin_session "$program_dir"
# A turn of 5 s with its alarm at 3 s, then overtime; the remote's token is "chair-token".
printf '[info]\r\nbzs=5\r\nbjs=3\r\ncs=1\r\n[remote]\r\ntoken=sha256:%s\r\n' \
  "$(printf chair-token | sha256sum | cut -d' ' -f1)" >"$work/vantorel.ini"
# The test's own format: a very long side name, right-to-left overrides in names.
mkdir -p "$work/formats"
cat >"$work/formats/marks.json" <<'EOF'
{"name": "\u202e标记", "segments": [
  {"name": "自由辩论", "sides": {"names": ["正方一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十",
   "\u202e反方XYZ"], "budget": "4:00", "first": 1, "cues": [{"before": "3:59", "text": "还剩三分五十九秒"}]}},
  {"name": "\u202e结辩", "speaker": "张三", "standard": "4:00"}]}
EOF
stage=$(free_port)
"$work/jsq" --stage-port "$stage" >"$work/jsq.log" 2>&1 &
JSQ_PID=$!
panel=$(window_titled "岚拓计时软件(控制面板)")
check "the control panel appears" test -n "$panel"

devtools=$(free_port)
profile=$(mktemp -d)
chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars --no-first-run --window-size=1280,720 \
  --user-data-dir="$profile" --remote-debugging-port="$devtools" "http://127.0.0.1:$stage/" >/dev/null 2>&1 &
browser=$!
/usr/bin/python3 "$here/stage_browser.py" "$devtools" "$shots" "$panel" "$JSQ_PID"
status=$?
kill "$browser" 2>/dev/null
wait "$browser" 2>/dev/null
rm -rf "$profile"
[ "$status" -eq 0 ] && passed=$((passed + 1)) || failed=$((failed + 1))
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
