#!/usr/bin/env bash
# Installs the build in BUILD_DIR into a scratch DESTDIR under the prefix /usr/local and checks
# what a desktop and a shell find there: exactly the expected files, programs that start from
# the PATH, a valid desktop entry whose program and icon are installed, a 32 x 32 icon with alpha.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail

build=$1

root=$(mktemp -d "${TMPDIR:-/tmp}/velk-install.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
prefix=/usr/local
dest=$root$prefix

status=0
fail() {
    echo "FAIL $*"
    status=1
}

if ! DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$root.log" 2>&1; then
    cat "$root.log"
    rm -f "$root.log"
    fail "cmake --install"
    exit 1
fi
rm -f "$root.log"

expected=(bin/matrixgame
    bin/velk
    share/applications/velk.desktop
    share/bash-completion/completions/velk
    share/doc/velk/changelog.gz
    share/doc/velk/copyright
    share/icons/hicolor/32x32/apps/velk.png
    share/man/man1/matrixgame.1.gz
    share/man/man1/velk.1.gz
    share/mime/packages/velk.xml)
actual=$(cd "$root" && find . ! -type d | sed "s|^\./${prefix#/}/||" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [[ "$actual" != "$wanted" ]]; then
    fail "installed files differ from the expected ones:"
    diff <(echo "$wanted") <(echo "$actual")
fi

for program in "$dest"/bin/*; do
    [[ -x "$program" ]] || fail "$program is not executable"
done

# The worked example of the README, played by the installed program found on the PATH.
answers='Ann Bob\n3 3\n1 -2 3\n-1 2 0\n2 1 -3\nn\n6\n6\nq\n'
if ! report=$(printf '%b' "$answers" | PATH="$dest/bin:$PATH" matrixgame); then
    fail "the installed matrixgame did not end with status 0"
fi
[[ "$report" == *"The mean price of the game is: 0.391667 -> 0"* ]] ||
    fail "the installed matrixgame did not report the worked example's price"

# The installed velk answers a script's command from the PATH without a display.
printf 'velk-problem 1\n2\n3 1\n1 3\n' >"$root/two.vlk"
solved=$(cd "$root" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$dest/bin:$PATH" velk --solve two.vlk)
[[ $solved == *"Total: 2" ]] || fail "the installed velk --solve printed: $solved"

# The installed velk starts and keeps running (it has no way to end by itself) on the offscreen
# platform, with its settings and runtime files kept in the scratch folder.
mkdir -m 700 "$root/runtime"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$root/config XDG_RUNTIME_DIR=$root/runtime \
    PATH="$dest/bin:$PATH" timeout 3 velk
started=$?
[[ $started -eq 124 ]] || fail "the installed velk ended with status $started within 3 seconds"

entry=$dest/share/applications/velk.desktop
out=$(desktop-file-validate "$entry" 2>&1) && [[ -z "$out" ]] ||
    fail "desktop-file-validate on the installed entry: $out"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ -x "$dest/bin/$exec_program" ]] || fail "Exec=$exec_program is not in $prefix/bin"
icon=$(sed -n 's/^Icon=//p' "$entry")
png=$dest/share/icons/hicolor/32x32/apps/$icon.png
if [[ ! -f "$png" ]]; then
    fail "Icon=$icon has no PNG in hicolor/32x32/apps"
else
    # The PNG signature, then IHDR: width and height (4 bytes each), bit depth, colour type.
    signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    read -r width height <<<"$(od -An -tu4 --endian=big -j16 -N8 "$png")"
    read -r depth colour <<<"$(od -An -tu1 -j24 -N2 "$png")"
    [[ "$signature" == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
    [[ "$width x $height" == "32 x 32" ]] || fail "$png is $width x $height, not 32 x 32"
    # Colour type 6 is RGBA: the transparent background is kept.
    [[ "$depth $colour" == "8 6" ]] || fail "$png has bit depth $depth, colour type $colour"
fi

# The manual pages read back as the pages of the build.
for page in velk.1 matrixgame.1; do
    cmp -s <(gzip -dc "$dest/share/man/man1/$page.gz") "$build/packaging/$page" ||
        fail "share/man/man1/$page.gz does not hold the page"
done

# The desktop entry opens the type the MIME package defines.
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$dest/share/mime/packages/velk.xml")
grep -qx "MimeType=$mime_type;" "$entry" || fail "the desktop entry does not open $mime_type"

[[ $status -eq 0 ]] && echo "installed and checked: ${expected[*]}"
exit $status
