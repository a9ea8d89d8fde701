#!/usr/bin/env bash
# Measures the editor's start against Qt Widgets hello worlds, in pairs under
# a private Xvfb: the time from start to the mapped main window, the CPU time
# and the peak memory until then; and, over a run that asks the web for the
# version, the peak memory against a hello world that makes one HTTPS request
# to the same local server. Prints the medians and the ratios.
#
#   tests/bench/startup.sh [EDITOR] [PAIRS]
#
# EDITOR defaults to the release build (cmake --preset package; cmake --build
# --preset package). Run it on a quiet machine: it measures time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
editor=$(realpath "${1:-$here/../../build/package/tarnwick-editor}")
pairs=${2:-12}
[ -x "$editor" ] || { echo "startup.sh: no editor at $editor" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

echo "building the yardsticks in $work" >&2
cc -O2 -o "$work/probe" "$here/startup_probe.c" -lX11
qt_flags() { pkg-config --cflags --libs "$@"; }
# shellcheck disable=SC2046
c++ -O2 -std=c++20 -fPIC -o "$work/hello" "$here/hello.cpp" $(qt_flags Qt6Widgets)
# shellcheck disable=SC2046
c++ -O2 -std=c++20 -fPIC -DHELLO_HTTPS -o "$work/hello_https" "$here/hello.cpp" \
  $(qt_flags Qt6Widgets Qt6Network)

# A private display, and a home and runtime folder of the run's own.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# The version server: HTTPS on loopback with a certificate of its own, which
# both programs trust through OpenSSL's certificate file.
mkdir -p "$work/site/download"
echo "1.0.0" >"$work/site/download/tarnwick-editor-version.php"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=127.0.0.1" \
  -addext "subjectAltName=IP:127.0.0.1" -keyout "$work/key.pem" -out "$work/cert.pem" \
  2>/dev/null
port=$((20000 + RANDOM % 20000))
(cd "$work/site" && exec openssl s_server -quiet -accept "127.0.0.1:$port" \
  -cert "$work/cert.pem" -key "$work/key.pem" -WWW) >/dev/null 2>&1 &
pids+=($!)
base="https://127.0.0.1:$port"

# One run: "map_ms cpu_ms peak_kib".
probe() {
  if [ -n "${TRUSTED:-}" ]; then
    trusted "$work/probe" "$@"
  else
    "$work/probe" "$@"
  fi 2>>"$work/errors" </dev/null
}

# Qt trusts only the system's certificate folder. As root, the web runs see
# that folder with the server's certificate added, in a mount namespace of
# their own; otherwise both programs fail the handshake alike, and the
# editor's figures include the box that says so.
mkdir -p "$work/certs"
cp -s /etc/ssl/certs/*.pem "$work/certs/" 2>/dev/null || true
cp "$work/cert.pem" "$work/certs/zz-startup-bench.pem"
openssl rehash "$work/certs" 2>/dev/null || true
trusted() {
  unshare --mount sh -c 'mount --bind "$0" /etc/ssl/certs && exec "$@"' "$work/certs" "$@"
}
can_trust=
if [ "$(id -u)" = 0 ] && trusted true 2>/dev/null; then
  can_trust=1
else
  echo "not root: the HTTPS runs use an untrusted certificate" >&2
fi

# The first start of each fills the caches and makes the editor's folders.
probe -- "$work/hello" >/dev/null || true
probe -- "$editor" --simulate >/dev/null || true

median() { sort -n | awk '{v[NR]=$1} END{print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

# Runs PAIRS pairs of (yardstick, editor) and prints one line per figure.
compare() {
  local title=$1 after=$2 yard=$3; shift 3
  : >"$work/a"; : >"$work/b"
  for _ in $(seq "$pairs"); do
    # A failed run is left out of the medians; its message is shown at the end.
    probe --after-map "$after" -- $yard >>"$work/a" || true
    probe --after-map "$after" -- "$editor" "$@" >>"$work/b" || true
  done
  echo "$title ($pairs pairs, medians)"
  local col name unit
  for col in 1 2 3; do
    case $col in 1) name="start to mapped window"; unit=ms;; 2) name="CPU time"; unit=ms;;
                 3) name="peak memory"; unit=MiB;; esac
    local a b
    a=$(cut -d' ' -f$col "$work/a" | median)
    b=$(cut -d' ' -f$col "$work/b" | median)
    if [ $col = 3 ]; then a=$(awk "BEGIN{print $a/1024}"); b=$(awk "BEGIN{print $b/1024}"); fi
    if [ "$after" != 0 ] && [ $col = 1 ]; then continue; fi
    printf '  %-24s hello %8.1f %-3s editor %8.1f %-3s ratio %.2f\n' "$name" "$a" "$unit" \
      "$b" "$unit" "$(awk "BEGIN{print $b/$a}")"
  done
}

compare "With --simulate, until the main window is mapped" 0 "$work/hello" --simulate
compare "No pedal attached, until the main window is mapped" 0 "$work/hello"
TRUSTED=$can_trust TARNWICK_WEB_BASE=$base compare \
  "A whole run that asks the web (3 s after the window is mapped)" 3000 \
  "$work/hello_https $base/download/tarnwick-editor-version.php"
if [ -s "$work/errors" ]; then
  echo "messages of the programs:" >&2
  sort "$work/errors" | uniq -c >&2
fi
