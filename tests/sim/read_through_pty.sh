#!/usr/bin/env bash
# Writes a 53,700-byte image and the version marker on the simulated pedal's
# bootloader with a standard STM32 serial flasher over a pseudo-terminal,
# then reads both back with the flasher's own Read Memory and compares.
set -euo pipefail
sim=$1
flasher=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

head -c 53700 /dev/urandom > "$work/image.bin"
printf '\0\0\0\0\0\0\0\7' > "$work/marker.bin"
"$sim" --bootloader > "$work/path" &
pid=$!
for _ in $(seq 100); do
  [ -s "$work/path" ] && break
  sleep 0.05
done
tty=$(head -n 1 "$work/path")
[ -n "$tty" ] || { echo "the simulator printed no terminal"; exit 1; }

"$flasher" -b 115200 -m 8n1 -w "$work/image.bin" "$tty"
"$flasher" -b 115200 -m 8n1 -e 0 -w "$work/marker.bin" -S 0x0801FC00 "$tty"
"$flasher" -b 115200 -m 8n1 -r "$work/back.bin" -S 0x08000000:53700 "$tty"
"$flasher" -b 115200 -m 8n1 -r "$work/marker-back.bin" -S 0x0801FC00:8 "$tty"
cmp "$work/image.bin" "$work/back.bin"
cmp "$work/marker.bin" "$work/marker-back.bin"
# Past the image the flash is still erased.
"$flasher" -b 115200 -m 8n1 -r "$work/after.bin" -S 0x0800D1C4:60 "$tty"
head -c 60 /dev/zero | tr '\0' '\377' | cmp - "$work/after.bin"
echo "written and read back through $tty"
