#!/usr/bin/env bash
# The Debian package: its control data and files, the desktop checkers, and
# the packaged program run from a read-only root, keeping its settings in the
# user's configuration folder and playing the default warning sound.
#   package_test.sh PACKAGE.deb
set -uo pipefail
deb=$(realpath "$1")
here=$(dirname "$0")
mode=package
. "$here/../window/xsession.sh"

passed=0
failed=0
work=$(mktemp -d)
trap 'end_session' EXIT

info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for dependency in libqt6widgets6 libsdl2-mixer-2.0-0 qt6-qpa-plugins timgm6mb-soundfont fonts-arphic-uming \
  fonts-arphic-ukai fonts-dejavu-core; do
  check "the package depends on $dependency" grep -q "^ Depends:.*\b$dependency\b" <<<"$info"
done
for file in usr/bin/jsq usr/share/lantuo-jsq/sound/vantorel.wav usr/share/lantuo-jsq/sound/tada.wav \
  usr/share/lantuo-jsq/sound/close.wav usr/share/applications/example.lantuo.jsq.desktop \
  usr/share/icons/hicolor/scalable/apps/example.lantuo.jsq.svg usr/share/icons/hicolor/48x48/apps/example.lantuo.jsq.png \
  usr/share/icons/hicolor/128x128/apps/example.lantuo.jsq.png usr/share/icons/hicolor/256x256/apps/example.lantuo.jsq.png \
  usr/share/metainfo/example.lantuo.jsq.metainfo.xml usr/share/doc/lantuo-jsq/copyright; do
  check "the package holds /$file" grep -qx "./$file" <<<"$contents"
done
check "lintian finds no error" bash -c "lintian --tag-display-limit 0 '$deb' 2>&1 | grep -v 'root privileges' | { ! grep '^E:'; }"

root="$work/root"
dpkg-deb -x "$deb" "$root"
check "the desktop entry is valid" desktop-file-validate "$root/usr/share/applications/example.lantuo.jsq.desktop"
check "the AppStream metadata is valid" appstreamcli validate --no-net \
  "$root/usr/share/metainfo/example.lantuo.jsq.metainfo.xml"
chmod -R a-w "$root"
trap 'chmod -R u+w "$root"; end_session' EXIT
check "--version answers without a display" bash -c "env -u DISPLAY '$root/usr/bin/jsq' --version | grep -qx 'jsq [0-9.]*'"
check "--help tells --stage-port and the keys, in Chinese under a Chinese locale" bash -c \
  "env -u DISPLAY LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 '$root/usr/bin/jsq' --help | grep -q '用法' &&
   env -u DISPLAY LANG=C.UTF-8 LC_ALL=C.UTF-8 '$root/usr/bin/jsq' --help | grep -q -- '--stage-port'"
for topic in 'stage\-port' KEYS "STAGE VIEW" /api/state; do
  check "the manual page tells $topic" bash -c "zcat '$root/usr/share/man/man1/jsq.1.gz' | grep -qF -- '$topic'"
done
for topic in 'stage\-port' 按键 远程显示 /api/state; do
  check "the Chinese manual page tells $topic" bash -c "zcat '$root/usr/share/man/zh_CN/man1/jsq.1.gz' | grep -qF -- '$topic'"
done

export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"
# In real time: the device is held for the cues, and without the delay the
# driver would write silence as fast as the disk takes it.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/capture.raw"
start_xvfb || exit 1
run() {
  "$root/usr/bin/jsq" >>"$work/jsq.log" 2>&1 &
  JSQ_PID=$!
  panel=$(window_titled "岚拓计时软件(控制面板)")
}
quit() {
  keys_to "$panel" alt+x
  for _ in $(seq 100); do kill -0 "$JSQ_PID" 2>/dev/null || { wait "$JSQ_PID"; JSQ_PID=; return 0; }; sleep 0.1; done
  return 1
}

# Setup -> OK stores the options in the configuration folder, made for it.
run
keys_to "$panel" alt+t
setup=$(window_titled "设置")
xdotool mousemove --window "$setup" 396 492 click 1  # 确　认
sleep 1
settings="$XDG_CONFIG_HOME/lantuo-jsq/vantorel.ini"
check "OK writes the settings into the configuration folder" grep -q "sound1=sound/vantorel.wav" "$settings"
check "nothing is written beside the installed program" bash -c "! ls '$root/usr/bin' | grep -q ini"
check "the program ends at Exit" quit

# A turn of 3 s with a 2 s alarm: the installed warning sound plays.
printf '[info]\r\nbzs=3\r\nbjs=2\r\n' >"$settings"
rm -f "$SDL_DISKAUDIOFILE"
run
keys_to "$panel" s
sleep 3.5
quit
check "the installed warning sound plays" python3 - "$SDL_DISKAUDIOFILE" <<'PY'
import array, sys
data = open(sys.argv[1], "rb").read(8 << 20)
samples = array.array("h", data[: len(data) // 2 * 2])
sys.exit(0 if samples and max(abs(s) for s in samples) > 8000 else 1)
PY

echo "$passed passed, $failed failed"
if [ "$failed" -ne 0 ] && [ -s "$work/jsq.log" ]; then
  echo "--- the program's output:"
  tail -40 "$work/jsq.log"
fi
[ "$failed" -eq 0 ]
