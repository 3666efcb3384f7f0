#!/usr/bin/env bash
# Checks the MIME package file: valid against the shared-mime-info schema when one is given (else
# well-formed XML), accepted without a word by update-mime-database (the scratch database on the
# data path, so that it does not remark on it), and the database built from
# it alone knows problem files by their name (*.vlk) and by their first bytes ("velk-problem").
# Usage: mime_test.sh MIME_XML [SCHEMA]
set -uo pipefail

xml=$1
schema=${2:-}
type=application/x-velk-problem

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velk-mime.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT

status=0
fail() {
    echo "FAIL $*"
    status=1
}

if [[ -n $schema ]]; then
    xmllint --noout --schema "$schema" "$xml" || fail "$xml does not follow $schema"
else
    xmllint --noout "$xml" || fail "$xml is not well-formed XML"
fi

mkdir -p "$scratch/mime/packages"
cp "$xml" "$scratch/mime/packages/velk.xml"
if ! out=$(XDG_DATA_DIRS=$scratch XDG_DATA_HOME=$scratch update-mime-database "$scratch/mime" 2>&1) || [[ -n $out ]]; then
    fail "update-mime-database: $out"
fi
grep -qx "50:$type:\*\.vlk" "$scratch/mime/globs2" ||
    fail "globs2 has no *.vlk for $type: $(cat "$scratch/mime/globs2" 2>/dev/null)"
# The magic file: "[priority:type]", then ">offset=" with the length and the bytes.
grep -aq "^\[[0-9]*:$type\]\$" "$scratch/mime/magic" || fail "magic has no entry for $type"
grep -aq "^>0=.*velk-problem" "$scratch/mime/magic" ||
    fail "magic does not match \"velk-problem\" at offset 0"

exit $status
