#!/usr/bin/env bash
# The bash completion of tarnwick-cli: what it offers after each start of a
# command line, and that its commands are the program's own.
# Usage: completion.sh COMPLETION_SCRIPT PROGRAM
set -uo pipefail
source "$1"
program=$2
failed=0

offers() {
    local expected=$1
    shift
    COMP_WORDS=(tarnwick-cli "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _tarnwick_cli
    local got="${COMPREPLY[*]}"
    if [[ $got != "$expected" ]]; then
        echo "after '${COMP_WORDS[*]}': offered '$got', expected '$expected'" >&2
        failed=1
    fi
}

offers 'list info read backup restore preset set store upgrade eeprom' ''
offers 'read restore' re
offers 'simulate ftdi d2xx' --backend ''
offers 'preset' --backend simulate pr
offers 'store' --yes st
offers 'save load' preset ''
offers 'read' eeprom ''
offers '' eeprom read ''
offers 'Input\ Level Wave\ Clip' set ''
offers 'Wave\ Clip' set '"W'
offers 'Input\ Level' set 'Input\ L'
offers '' set 'Wave\ Clip' ''
offers '--json' --j
offers '--verify' --veri
offers '--yes' restore x.txt --y
offers 'Firmware_5 Firmware_6 Firmware_7' upgrade Firm
offers '' --image-version ''

# The commands offered are those the program's help lists.
listed=$(env -u DISPLAY -u QT_QPA_PLATFORM "$program" --help |
         sed -n '/^Commands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }' | tr '\n' ' ')
offers "${listed% }" ''
exit $failed
