#!/usr/bin/env bash
# Loads velk's bash completion as bash does and completes command lines with it: the options,
# problem files, PDF files and nothing after an option that takes a number.
# Usage: completion_test.sh COMPLETION_FILE
set -uo pipefail

completion=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/velk-completion.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch one.vlk two.vlk report.pdf notes.txt
mkdir sheets

# shellcheck source=/dev/null
source "$completion" || { echo "FAIL $completion does not load"; exit 1; }
[[ $(complete -p velk) == "complete -F _velk velk" ]] || { echo "FAIL velk has no completion"; exit 1; }

status=0
# check WORDS... = EXPECTED...: completing the last of the words gives the expected ones, in
# any order.
check() {
    local words=() expected=()
    while [[ $1 != = ]]; do
        words+=("$1")
        shift
    done
    shift
    expected=("$@")
    COMP_WORDS=(velk "${words[@]}")
    COMP_CWORD=${#words[@]}
    _velk
    local got wanted
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort)
    wanted=$(printf '%s\n' "${expected[@]}" | sed '/^$/d' | sort)
    if [[ $got != "$wanted" ]]; then
        echo "FAIL velk ${words[*]}<Tab> completes to [${got//$'\n'/ }], not [${wanted//$'\n'/ }]"
        status=1
    fi
}

check --ex = --export-pdf
check --s = --solve --steps --seed --steps-range
check --so = --solve
check -- = --solve --steps --export-pdf --worksheet --answer --full --steps-range --random --seed --max-price --output --help --version
check "" = one.vlk two.vlk sheets
check --solve t = two.vlk
check --export-pdf "" = report.pdf sheets
check --random 5 --seed 1 -o "" = one.vlk two.vlk sheets
check --random "" =
check --seed "" =
check --steps-range "" =
check --max-price "" =

[[ $status -eq 0 ]] && echo "completions checked"
exit $status
