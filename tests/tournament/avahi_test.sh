#!/usr/bin/env bash
# Halls found through DNS-SD: a private avahi-daemon on a private system bus,
# in a network namespace of its own where loopback carries multicast, so no
# packet leaves this machine. Skipped, with the reason, where the machine
# does not allow it.
# Usage: avahi_test.sh PROGRAM_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "skipped: $*"; exit 77; }

if [ "${1:-}" != "--inside" ]; then
  command -v avahi-daemon >/dev/null || skip "avahi-daemon is not installed"
  command -v dbus-daemon >/dev/null || skip "dbus-daemon is not installed"
  unshare -nm --propagation private true 2>/dev/null || skip "no private network namespace here (unshare -nm refused)"
  exec unshare -nm --propagation private bash "$0" --inside "$@"
fi
shift
program_dir=$1
work=$(mktemp -d)
# The daemon's own files and the bus, private to this namespace.
mount -t tmpfs none /run || skip "cannot mount a private /run"
mkdir -p /run/avahi-daemon
ip link set lo multicast on && ip link set lo up || skip "loopback cannot carry multicast here"
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
cat >"$work/avahi.conf" <<CONF
[server]
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
ratelimit-interval-usec=1000000
ratelimit-burst=2000
[publish]
publish-hinfo=no
publish-workstation=no
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile &
bus=$!
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/system_bus
for _ in $(seq 50); do [ -S "$work/system_bus" ] && break; sleep 0.1; done
avahi-daemon --no-drop-root --no-chroot --no-rlimits -f "$work/avahi.conf" >"$work/avahi.log" 2>&1 &
avahi=$!
up=
for _ in $(seq 50); do
  grep -q "Server startup complete" "$work/avahi.log" && up=1 && break
  sleep 0.1
done
status=77
if [ -n "$up" ]; then
  /usr/bin/python3 "$here/avahi_halls.py" "$program_dir"
  status=$?
else
  echo "skipped: avahi-daemon did not start here: $(tail -1 "$work/avahi.log")"
fi
kill "$avahi" "$bus" 2>/dev/null
wait "$avahi" "$bus" 2>/dev/null
rm -rf "$work"
exit "$status"
