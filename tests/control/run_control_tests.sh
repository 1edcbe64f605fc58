#!/usr/bin/env bash
# The control tests need what a desktop has: an X display for key grabs and
# XTEST presses, and a session bus of their own for the stand-in services,
# which starts none of the services installed on the machine.
# Usage: run_control_tests.sh CONTROL_TESTS_BINARY
set -uo pipefail
here=$(dirname "$0")
. "$here/../window/xsession.sh"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE DBUS_SESSION_BUS_ADDRESS
start_xvfb || exit 1
trap 'kill $XVFB_PID 2>/dev/null' EXIT
dbus-run-session --config-file="$here/test_bus.conf" -- "$1"
