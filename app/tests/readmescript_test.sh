#!/usr/bin/env bash
# The example script of the README's "For scripts" section, run as it stands with velk on the
# PATH and without a display: ten problems, their worksheets, answer sheets and solutions. The
# manual page shows the same script.
# Usage: readmescript_test.sh VELK README MANUAL_PAGE_SOURCE
set -uo pipefail

velk=$1
readme=$2
manual=$3
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

work=$(mktemp -d "${TMPDIR:-/tmp}/velk-readme.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$(realpath "$velk")" "$work/bin/velk"

# The first sh block after the heading "### For scripts".
awk '/^### For scripts$/ { section = 1; next }
     section && /^#/ && !block { exit }
     section && /^```sh$/ { block = 1; next }
     block && /^```$/ { exit }
     block { print }' "$readme" >"$work/example.sh"
if [[ ! -s $work/example.sh ]]; then
    echo "FAIL the README has no sh block under \"### For scripts\""
    exit 1
fi

status=0
fail() {
    echo "FAIL $*"
    status=1
}

# The example of the manual page's FOR SCRIPTS section, with roff's escaped dashes as dashes.
awk '/^\.SH FOR SCRIPTS$/ { section = 1; next }
     section && /^\.SH/ { exit }
     section && /^\.EX$/ { block = 1; next }
     block && /^\.EE$/ { exit }
     block { print }' "$manual" | sed 's/\\-/-/g' >"$work/manual.sh"
cmp -s "$work/example.sh" "$work/manual.sh" ||
    fail "the manual page's example differs from the README's: $(diff "$work/example.sh" "$work/manual.sh")"

if ! (cd "$work" && PATH="$work/bin:$PATH" sh example.sh); then
    fail "the README's example script failed"
fi

names=$(cd "$work/exercises" 2>/dev/null && ls | sort)
wanted=$(for i in $(seq 1 10); do printf 'answer%s.pdf\nproblem%s.vlk\nsolution%s.txt\nworksheet%s.pdf\n' "$i" "$i" "$i" "$i"; done | sort)
[[ $names == "$wanted" ]] || fail "the script made other files: $(diff <(echo "$wanted") <(echo "$names"))"

for i in $(seq 1 10); do
    problem=$work/exercises/problem$i.vlk
    [[ $(head -2 "$problem" | tr '\n' ' ') == "velk-problem 1 5 " ]] || fail "problem$i.vlk: $(head -2 "$problem")"
    answer=$work/exercises/solution$i.txt
    [[ $(grep -c '^C[1-5] - P[1-5]: [0-9]*$' "$answer") -eq 5 ]] || fail "solution$i.txt has not five pairs"
    total=$(sed -n 's/^Total: //p' "$answer")
    [[ $(awk -F': ' '/^C[1-5] - P/ { sum += $2 } END { print sum }' "$answer") == "$total" ]] ||
        fail "solution$i.txt: the pairs do not add up to the total $total"
    grep -q "^No free cell has a positive evaluation: the pairing is optimal, total $total\$" "$answer" ||
        fail "solution$i.txt has no steps to the optimum"
    for pdf in "$work/exercises/worksheet$i.pdf" "$work/exercises/answer$i.pdf"; do
        [[ $(head -c 5 "$pdf") == "%PDF-" ]] || fail "$pdf is not a PDF"
    done
    if command -v pdftotext >/dev/null; then
        worksheet=$(pdftotext "$work/exercises/worksheet$i.pdf" -)
        [[ $worksheet == *"problem$i.vlk"*"Step 5"* && $worksheet != *Total* ]] ||
            fail "worksheet$i.pdf does not show problem$i.vlk and five blank tableaux without a total"
        sheet=$(pdftotext "$work/exercises/answer$i.pdf" -)
        [[ $sheet == *"problem$i.vlk"*"Total: $total"* && $sheet != *"Step 1"* ]] ||
            fail "answer$i.pdf does not show problem$i.vlk and the total $total without the steps"
    fi
done
# Ten different problems.
[[ $(for f in "$work"/exercises/problem*.vlk; do md5sum <"$f"; done | sort -u | wc -l) -eq 10 ]] ||
    fail "the ten problems are not all different"

[[ $status -eq 0 ]] && echo "the README's script made ten problems, worksheets, answer sheets and solutions"
exit $status
