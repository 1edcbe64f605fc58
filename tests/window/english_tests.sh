#!/usr/bin/env bash
# The interface's language as a user meets it: English on an English system,
# English by the choice in the settings on a Chinese one, and Chinese by the
# choice on an English one. Captions, the window menu and the panel's keys,
# the setup dialog; the English windows are kept as pictures.
# Usage: english_tests.sh PROGRAM_DIR SCREENSHOT_DIR bare|openbox
set -uo pipefail
program_dir=$1
shots=$2
mode=${3:-bare}
here=$(dirname "$0")
. "$here/xsession.sh"

mkdir -p "$shots"
begin_session "$program_dir"
# The system's language is LANG's alone here, as on a desktop that sets only it.
unset LANGUAGE LC_ALL LC_MESSAGES LC_NUMERIC LC_CTYPE

# Starts the program under LANG=$1 with the settings lines that follow, and
# finds its windows by the captions $timer_caption and $panel_caption.
start_in() {
  local lang=$1
  shift
  rm -f "$work/vantorel.ini" "$work/postini.ini"
  [ $# -gt 0 ] && printf '%s\r\n' "$@" >"$work/vantorel.ini"
  LANG=$lang "$work/jsq" >>"$work/jsq.log" 2>&1 &
  JSQ_PID=$!
  timer=$(window_titled "$timer_caption")
  panel=$(window_titled "$panel_caption" mapped-or-not)
  sleep 0.5  # the window manager frames the windows and they settle
}

timer_caption="Timer" panel_caption="Lantuo Timer (control panel)"
start_in en_US.UTF-8
check "on an English system the timer window's caption is English" test -n "$timer"
check "on an English system the control panel's caption is English" test -n "$panel"
[ -n "$timer" ] && [ -n "$panel" ] || { echo "$passed passed, $failed failed"; exit 1; }

snap "$timer" 0 0 "" "" "$work/timer.png"
snap "$panel" 0 0 "" "" "$work/panel.png"
convert "$work/panel.png" "$work/timer.png" -background white -gravity north +append "$shots/english-interface.png"
check "the English windows are kept as a picture" test -s "$shots/english-interface.png"

keys_to "$timer" Menu
sleep 0.5
import -window root "$shots/english-menu.png"
keys_to "$timer" d
check "the window menu's English D enters design mode, and the caption says so" \
  test -n "$(window_titled "Timer (design mode)")"
keys_to "$(window_titled "Timer (design mode)")" Menu x
check "its X leaves design mode" test -n "$(window_titled "Timer")"

keys_to "$panel" alt+t
setup=$(window_titled "Setup")
check "the panel's Setup opens the setup dialog, its caption English" test -n "$setup"
[ -n "$setup" ] && snap "$setup" 0 0 "" "" "$shots/english-setup.png"
[ -n "$setup" ] && keys_to "$setup" Escape
[ -n "$setup" ] && eventually gone "$setup"
check "the setup dialog closes with Escape and stores nothing" test ! -e "$work/vantorel.ini"
exit_program
check "the program ends from the English panel's E&xit" test -z "${JSQ_PID:-}"

start_in zh_CN.UTF-8 "[interface]" "language=en"
check "the choice of English wins over a Chinese system" test -n "$timer" -a -n "$panel"
[ -n "$panel" ] && exit_program

timer_caption="计时器" panel_caption="岚拓计时软件(控制面板)"
start_in en_US.UTF-8 "[interface]" "language=zh"
check "the choice of Chinese wins over an English system" test -n "$timer" -a -n "$panel"
[ -n "$panel" ] && keys_to "$panel" alt+t
check "and the setup dialog is Chinese" test -n "$(window_titled "设置")"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
