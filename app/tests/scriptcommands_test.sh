#!/usr/bin/env bash
# velk's commands for scripts, run as a script on a machine without a display runs them: each
# command's standard output, standard error, exit status and files.
# Usage: scriptcommands_test.sh VELK VERSION
set -uo pipefail

velk=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

work=$(mktemp -d "${TMPDIR:-/tmp}/velk-script.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

status=0
fail() {
    echo "FAIL $*"
    status=1
}

# run STATUS ARGUMENT...: runs velk with its standard output in out and its standard error in
# err, and checks the exit status.
run() {
    local expected=$1
    shift
    "$velk" "$@" >out 2>err
    local got=$?
    [[ $got -eq $expected ]] || fail "velk $*: status $got, not $expected; stderr: $(cat err)"
}

# quiet ARGUMENT...: a command that succeeded prints nothing on standard error.
quiet() {
    [[ ! -s err ]] || fail "velk $*: wrote to standard error: $(cat err)"
}

# The problem of the README: C1 - P2 (7), C2 - P1 (5), C3 - P3 (11) is the only pairing of
# least total price, 7 + 5 + 11 = 23, found after one shift from the staircase start's 41.
printf 'velk-problem 1\n3\n12  7 30\n 5 18  9\n22  4 11\n' >example.vlk
solution=$'Kind: least total price\nC1 - P2: 7\nC2 - P1: 5\nC3 - P3: 11\nTotal: 23'

# --help and --version -----------------------------------------------------------------------
run 0 --help
quiet --help
[[ $(head -1 out) == "Usage: velk [FILE.vlk]" ]] || fail "--help: $(head -1 out)"
for option in --solve --steps --export-pdf --worksheet --answer --full --steps-range --random \
    --seed --max-price --output; do
    grep -q -- "$option" out || fail "--help does not mention $option"
done
cp out help.txt
run 0 -h
cmp -s out help.txt || fail "-h prints another text than --help"
run 0 --version
quiet --version
[[ $(cat out) == "velk $version" ]] || fail "--version: $(cat out)"

# --solve ------------------------------------------------------------------------------------
run 0 --solve example.vlk
quiet --solve
[[ $(cat out) == "$solution" ]] || fail "--solve printed: $(cat out)"

run 0 --solve --steps example.vlk
quiet --solve --steps
[[ $(head -5 out) == "$solution" ]] || fail "--solve --steps begins with: $(head -5 out)"
[[ $(sed -n 6p out) == "" && $(sed -n 7p out) == "Marks: "* ]] ||
    fail "--solve --steps: no line of the marks after the solution"
# Two steps: the staircase start, and the optimum after the one shift.
[[ $(grep -c '^Step [0-9]* of 2$' out) -eq 2 ]] || fail "--solve --steps: not steps 1 and 2 of 2"
grep -q '^Staircase start: .* 12 + 18 + 11 = 41;' out ||
    fail "--solve --steps: no sentence on the staircase start"
grep -q '^Cell C1/P2 enters with evaluation 18; θ = 1; C2/P2 leaves; total 41 → 23$' out ||
    fail "--solve --steps: no line of the shift"
[[ $(tail -1 out) == "No free cell has a positive evaluation: the pairing is optimal, total 23" ]] ||
    fail "--solve --steps ends with: $(tail -1 out)"

# Output that cannot be written is a failure too, not a silent success.
if [[ -w /dev/full ]]; then
    "$velk" --solve --steps example.vlk >/dev/full 2>err
    written=$?
    [[ $written -eq 1 && $(cat err) == "velk: standard output: No space left on device" ]] ||
        fail "--solve onto a full disk: status $written, stderr: $(cat err)"
fi

# The options come in any order; after "--" every argument is a file name.
cp example.vlk ./--solve
run 0 --steps --solve -- --solve
[[ $(head -5 out) == "$solution" ]] || fail "--steps --solve -- --solve printed: $(head -5 out)"
rm ./--solve

# --solve of each kind: the kind, then the pairs and the total in the problem's own terms.
# solve_kind NAME FILE-TEXT EXPECTED: writes the problem and checks what --solve prints.
solve_kind() {
    printf '%b' "$2" >"$1.vlk"
    run 0 --solve "$1.vlk"
    quiet --solve "$1.vlk"
    [[ $(cat out) == "$3" ]] || fail "--solve $1 printed: $(cat out)"
}
# Greatest total: the 3s of the diagonal, 9, and no other pairing reaches it.
solve_kind greatest 'velk-problem 2\nproducers 3\ncustomers 3\ngreatest total\n3 1 2\n1 3 2\n2 2 3\n' \
    $'Kind: greatest total\nC1 - P1: 3\nC2 - P2: 3\nC3 - P3: 3\nTotal: 9'
# Two producers for three customers: C3 is the one left unserved (1 + 1; with C3 at least 4).
solve_kind unequal 'velk-problem 2\nproducers 2\ncustomers 3\nleast total\n1 5\n5 1\n3 3\n' \
    $'Kind: least total price, 2 producers and 3 customers\nC1 - P1: 1\nC2 - P2: 1\nC3 unserved\nTotal: 2'
# C1 may not have P2, so it takes P1 and C2 takes P2 though C2 - P1 is cheaper.
solve_kind forbidden 'velk-problem 2\nproducers 2\ncustomers 2\nleast total\n1 x\n2 3\n' \
    $'Kind: least total price, 1 forbidden pair\nC1 - P1: 1\nC2 - P2: 3\nTotal: 4'
# No pairing avoids the forbidden pairs: the reason in words, and no pairs.
solve_kind blocked 'velk-problem 2\nproducers 2\ncustomers 2\nleast total\nx x\n1 2\n' \
    $'Kind: least total price, 2 forbidden pairs\nNo pairing avoids the forbidden pairs: customer C1 has no allowed producer.'
run 0 --solve --steps unequal.vlk
grep -q '^The problem is reduced to a 3 x 3 least-price problem' out ||
    fail "--solve --steps of another kind: no sentence of the reduction"

# --random -----------------------------------------------------------------------------------
# check_problem FILE N LARGEST: FILE is a problem file of size N with every price 1..LARGEST.
check_problem() {
    awk -v n="$2" -v largest="$3" '
        NR == 1 { if ($0 != "velk-problem 1") bad = "line 1: " $0; next }
        NR == 2 { if ($0 != n) bad = "line 2: " $0; next }
        {
            if (NF != n) bad = "line " NR " has " NF " prices"
            for (k = 1; k <= NF; ++k) if ($k !~ /^[0-9]+$/ || $k < 1 || $k > largest) bad = "price " $k
        }
        END {
            if (NR != n + 2) bad = bad " " NR " lines"
            if (bad != "") { print bad; exit 1 }
        }' "$1" || fail "$1 is not a problem of size $2 with prices 1..$3"
}

run 0 --random 4 --seed 7 -o seven.vlk
quiet --random
[[ ! -s out ]] || fail "--random printed: $(cat out)"
check_problem seven.vlk 4 99
run 0 --random=4 --seed=7 --output=again.vlk
cmp -s seven.vlk again.vlk || fail "the seed 7 drew another problem the second time"
run 0 --random 4 --seed 8 -o eight.vlk
cmp -s seven.vlk eight.vlk && fail "the seeds 7 and 8 drew the same problem"
# Prices of the largest problem from 1 to 2 only, both of them drawn.
run 0 -o small.vlk --max-price 2 --random 20 --seed 4294967295
check_problem small.vlk 20 2
[[ $(tail -n +3 small.vlk | tr -s ' ' '\n' | grep -c '^1$') -gt 0 &&
    $(tail -n +3 small.vlk | tr -s ' ' '\n' | grep -c '^2$') -gt 0 ]] ||
    fail "--max-price 2 did not draw both 1 and 2"
run 0 --random 20 --seed 1 --max-price 99999 -o large.vlk
check_problem large.vlk 20 99999
# A random problem is a problem velk solves.
run 0 --solve large.vlk
[[ $(grep -c '^C[0-9]* - P[0-9]*: [0-9]*$' out) -eq 20 && $(tail -1 out) == "Total: "* ]] ||
    fail "--solve of a random 20 x 20 problem printed: $(cat out)"

# --export-pdf -------------------------------------------------------------------------------
run 0 --export-pdf example.pdf example.vlk
quiet --export-pdf
[[ ! -s out ]] || fail "--export-pdf printed: $(cat out)"
[[ $(head -c 5 example.pdf) == "%PDF-" ]] || fail "example.pdf is not a PDF"
run 0 --export-pdf full.pdf --full example.vlk
[[ $(head -c 5 full.pdf) == "%PDF-" ]] || fail "--full: full.pdf is not a PDF"
if command -v pdftotext >/dev/null; then
    text=$(pdftotext -layout example.pdf -)
    for expected in "Appointments problem" "example.vlk" "C1 – P2: 7" "Total: 23" \
        "Steps of the method" "Step 2 of 2" "Page 2 of 2"; do
        [[ $text == *"$expected"* ]] || fail "the PDF's text lacks \"$expected\""
    done
else
    echo "pdftotext is not installed: the PDF's text is not checked"
fi

# The handouts: a worksheet holds the prices and blank tableaux only, an answer sheet the
# solution without the steps, a range of steps those steps only.
while IFS='|' read -r arguments present absent; do
    # shellcheck disable=SC2086
    run 0 --export-pdf handout.pdf $arguments example.vlk
    quiet --export-pdf handout.pdf $arguments
    [[ $(head -c 5 handout.pdf) == "%PDF-" ]] || fail "$arguments: not a PDF"
    command -v pdftotext >/dev/null || continue
    text=$(pdftotext handout.pdf - | tr '\n' ' ')
    IFS=';' read -ra wanted <<<"$present"
    for expected in "${wanted[@]}"; do
        [[ $text == *"$expected"* ]] || fail "$arguments: the PDF lacks \"$expected\""
    done
    IFS=';' read -ra unwanted <<<"$absent"
    for unexpected in "${unwanted[@]}"; do
        [[ $text != *"$unexpected"* ]] || fail "$arguments: the PDF holds \"$unexpected\""
    done
done <<'EOF'
--worksheet|Prices;Tableaux to;Step 1: the staircase start;Step 4|Total;Solution;Step 5;C1 – P2
--worksheet 0|Step 1: the staircase start|Step 2;Total
--worksheet=1|Step 2|Step 3;Total
--answer|Prices;Solution;C1 – P2: 7;Total: 23|Steps of the method;Step 1
--full --steps-range 2-2|Total: 23;Steps of the method;Step 2 of 2|Step 1 of 2
--steps-range 1-|Step 1 of 2;Step 2 of 2|Tableaux
--full --steps-range 2-9|Step 2 of 2|Step 1 of 2
EOF

# A large problem's steps take a page for every two of them.
if command -v pdfinfo >/dev/null; then
    run 0 --solve --steps large.vlk
    steps=$(grep -c '^Step [0-9]* of' out)
    run 0 --export-pdf large.pdf large.vlk
    pages=$(pdfinfo large.pdf | sed -n 's/^Pages: *//p')
    # The first page holds the prices and the solution, the second begins the steps.
    ((pages <= 1 + (steps + 1) / 2)) || fail "a 20 x 20 problem with $steps steps takes $pages pages"
    run 0 --export-pdf worksheet.pdf --worksheet 5 large.vlk
    pages=$(pdfinfo worksheet.pdf | sed -n 's/^Pages: *//p')
    ((pages <= 4)) || fail "a 20 x 20 worksheet of six tableaux takes $pages pages"
fi

# Files that cannot be read: status 1, one line naming the file, nothing written --------------
printf 'hello\n' >notaproblem.vlk
printf 'velk-problem 1\n3\n' >sizeonly.vlk
: >empty.vlk
mkdir folder.vlk
mkfifo fifo.vlk
before=$(ls)
while IFS='|' read -r file reason; do
    for command in "--solve $file" "--export-pdf new.pdf $file"; do
        # shellcheck disable=SC2086 # the command is split into its words on purpose
        run 1 $command
        [[ ! -s out ]] || fail "velk $command printed: $(cat out)"
        [[ $(wc -l <err) -eq 1 && $(cat err) == "velk: $file: $reason"* ]] ||
            fail "velk $command: stderr: $(cat err)"
    done
done <<'EOF'
missing.vlk|No such file or directory
notaproblem.vlk|Line 1: not a velk problem file
sizeonly.vlk|The problem has no prices
empty.vlk|The file holds no problem
folder.vlk|It is a folder, not a file.
fifo.vlk|It is a named pipe (FIFO), not a regular file.
EOF
after=$(ls)
[[ $after == "$before" ]] || fail "a failed read left files: $(diff <(echo "$before") <(echo "$after"))"

# Files that cannot be written: status 1, one line naming the file, nothing left behind -------
printf 'old\n' >old.pdf
printf 'old\n' >old.vlk
before=$(ls)
while IFS='|' read -r file reason command; do
    # shellcheck disable=SC2086
    run 1 $command
    [[ ! -s out ]] || fail "velk $command printed: $(cat out)"
    [[ $(wc -l <err) -eq 1 && $(cat err) == "velk: $file: $reason"* ]] ||
        fail "velk $command: stderr: $(cat err)"
done <<'EOF'
nowhere/new.pdf|No such file or directory|--export-pdf nowhere/new.pdf example.vlk
nowhere/new.vlk|No such file or directory|--random 3 --seed 1 -o nowhere/new.vlk
folder.vlk|Filename refers to a directory|--random 3 --seed 1 -o folder.vlk
EOF
# A file-size limit of 1 KiB cuts both writes short (the report takes tens of KiB, a 20 x 20
# problem of five-digit prices more than 2 KiB, the line on standard error less); the old files
# stay as they were.
(
    ulimit -f 1
    exec "$velk" --export-pdf old.pdf example.vlk
) >out 2>err
written=$?
[[ $written -eq 1 && $(cat err) == "velk: old.pdf: File too large" ]] ||
    fail "--export-pdf beyond the file-size limit: status $written, stderr: $(cat err)"
(
    ulimit -f 1
    exec "$velk" --random 20 --seed 1 --max-price 99999 -o old.vlk
) >out 2>err
written=$?
[[ $written -eq 1 && $(cat err) == "velk: old.vlk: File too large" ]] ||
    fail "--random beyond the file-size limit: status $written, stderr: $(cat err)"
[[ $(cat old.pdf) == old && $(cat old.vlk) == old ]] || fail "a failed write changed an old file"
after=$(ls)
[[ $after == "$before" ]] || fail "a failed write left files: $(diff <(echo "$before") <(echo "$after"))"

# Bad command lines: status 2, what is wrong and the usage, nothing done -----------------------
before=$(ls)
while IFS='|' read -r arguments message; do
    # shellcheck disable=SC2086
    run 2 $arguments
    [[ ! -s out ]] || fail "velk $arguments printed: $(cat out)"
    [[ $(head -1 err) == "velk: $message" ]] || fail "velk $arguments: $(head -1 err)"
    [[ $(sed -n 2p err) == "Usage: velk [FILE.vlk]" ]] || fail "velk $arguments: no usage"
done <<'EOF'
--bogus|unknown option '--bogus'
--solve|'--solve' needs a problem file
--solve example.vlk example.vlk|unexpected argument 'example.vlk'
--solve -platform offscreen example.vlk|unknown option '-platform'
--solve --export-pdf x.pdf example.vlk|options '--solve' and '--export-pdf' do not go together
--steps example.vlk|option '--steps' goes only with '--solve'
--full --solve example.vlk|option '--full' goes only with '--export-pdf'
--export-pdf|option '--export-pdf' needs a value
--export-pdf= example.vlk|option '--export-pdf' needs a file name
--export-pdf x.pdf|'--export-pdf' needs a problem file
--solve=example.vlk|option '--solve' takes no value
--random 3 -o x.vlk|'--random' needs '--seed S'
--random 3 --seed 1|'--random' needs '-o FILE'
--random 3 --seed 1 -o x.vlk y.vlk|unexpected argument 'y.vlk'
--random 0 --seed 1 -o x.vlk|the size of '--random' must be a whole number from 1 to 20, not '0'
--random 21 --seed 1 -o x.vlk|the size of '--random' must be a whole number from 1 to 20, not '21'
--random 3x --seed 1 -o x.vlk|the size of '--random' must be a whole number from 1 to 20, not '3x'
--random 3 --seed -1 -o x.vlk|the seed must be a whole number from 0 to 4294967295, not '-1'
--random 3 --seed 4294967296 -o x.vlk|the seed must be a whole number from 0 to 4294967295, not '4294967296'
--random 3 --seed 1 --max-price 0 -o x.vlk|the largest price must be a whole number from 1 to 99999, not '0'
--random 3 --seed 1 --max-price 100000 -o x.vlk|the largest price must be a whole number from 1 to 99999, not '100000'
-o x.vlk example.vlk|option '-o' goes only with '--random'
--answer --solve example.vlk|option '--answer' goes only with '--export-pdf'
--export-pdf x.pdf --worksheet --answer example.vlk|options '--worksheet' and '--answer' do not go together
--export-pdf x.pdf --answer --steps-range 1-2 example.vlk|options '--answer' and '--steps-range' do not go together
--export-pdf x.pdf --worksheet 61 example.vlk|the number of steps of '--worksheet' must be a whole number from 0 to 60, not '61'
--export-pdf x.pdf --worksheet=x example.vlk|the number of steps of '--worksheet' must be a whole number from 0 to 60, not 'x'
--export-pdf x.pdf --steps-range 3-2 example.vlk|the steps of '--steps-range' must be A-B, A- or A, whole numbers from 1 with A <= B, not '3-2'
--export-pdf x.pdf --steps-range 0-2 example.vlk|the steps of '--steps-range' must be A-B, A- or A, whole numbers from 1 with A <= B, not '0-2'
EOF
after=$(ls)
[[ $after == "$before" ]] || fail "a bad command line wrote files: $(diff <(echo "$before") <(echo "$after"))"

# A file name alone starts the window as before; it keeps running until it is closed. Qt's own
# options with one dash still reach Qt.
mkdir -m 700 runtime
XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime timeout 3 "$velk" \
    -platform offscreen example.vlk >out 2>err
started=$?
[[ $started -eq 124 ]] || fail "velk -platform offscreen example.vlk ended with status $started: $(cat err)"

[[ $status -eq 0 ]] && echo "every command checked"
exit $status
