#!/usr/bin/env bash
# Renders each manual page given as an argument as man(1) does, with groff's warnings on, and
# fails on any warning; also checks that the NAME section reads as a whatis entry.
set -uo pipefail

status=0
for page in "$@"; do
    groff_warnings=$(groff -ww -man -Tutf8 -z "$page" 2>&1)
    man_warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [[ -n "$groff_warnings$man_warnings" ]]; then
        echo "FAIL $page renders with warnings:"
        printf '%s\n' "$groff_warnings" "$man_warnings"
        status=1
    fi
    # lexgrog prints `page: "name - summary"` and fails when it finds no NAME section.
    program=$(basename "$page" | sed 's/\.[0-9]$//')
    if ! whatis=$(lexgrog "$page") || [[ "$whatis" != *"\"$program - "?* ]]; then
        echo "FAIL $page has no whatis entry for $program: $whatis"
        status=1
    fi
done
[[ $# -gt 0 ]] || { echo "FAIL no manual page given"; status=1; }
exit $status
