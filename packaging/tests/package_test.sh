#!/usr/bin/env bash
# Builds the Debian package from the build in BUILD_DIR with cpack, in a scratch folder of its
# own, and checks its control fields, its Depends as dpkg-shlibdeps computed them from the
# programs, its contents, and that lintian finds no errors in it. The version must be the one
# compiled into velk, which the build generates from the project's version. Prints
# `dpkg-deb --info` and lintian's other findings for the log.
# Usage: package_test.sh BUILD_DIR
set -uo pipefail

build=$1

version=$(sed -n 's/^inline constexpr char VELK_VERSION\[\] = "\(.*\)";$/\1/p' \
    "$build/app/generated/versionnumber.h")
if [[ -z $version ]]; then
    echo "FAIL no version in $build/app/generated/versionnumber.h"
    exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velk-deb.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT

status=0
fail() {
    echo "FAIL $*"
    status=1
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL cpack -G DEB"
    exit 1
fi
debs=("$scratch"/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f "${debs[0]}" ]]; then
    cat "$scratch/cpack.log"
    echo "FAIL expected one .deb in $scratch, found: ${debs[*]}"
    exit 1
fi
deb=${debs[0]}
echo "$(basename "$deb"):"
dpkg-deb --info "$deb"

field() {
    dpkg-deb --field "$deb" "$1"
}
[[ $(field Package) == velk ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] ||
    fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) == *?" <"?*@?*">" ]] || fail "Maintainer: $(field Maintainer)"
[[ -n $(field Section) ]] || fail "no Section"
[[ $(field Description) == *matrixgame* ]] || fail "Description: $(field Description)"
[[ $(basename "$deb") == "velk_${version}_$(dpkg --print-architecture).deb" ]] ||
    fail "file name $(basename "$deb")"

# Each library a program links needs its package, with a version from the shlibs files.
depends=$(field Depends)
needed=(libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libgmp10)
IFS=, read -ra items <<<"$depends"
for package in "${needed[@]}"; do
    found=false
    for item in "${items[@]}"; do
        [[ ${item# } == "$package (>= "?*")" ]] && found=true
    done
    $found || fail "Depends lacks a versioned $package: $depends"
done

expected=(./usr/bin/matrixgame
    ./usr/bin/velk
    ./usr/share/applications/velk.desktop
    ./usr/share/bash-completion/completions/velk
    ./usr/share/doc/velk/changelog.gz
    ./usr/share/doc/velk/copyright
    ./usr/share/icons/hicolor/32x32/apps/velk.png
    ./usr/share/man/man1/matrixgame.1.gz
    ./usr/share/man/man1/velk.1.gz
    ./usr/share/mime/packages/velk.xml)
contents=$(dpkg-deb --contents "$deb")
for path in "${expected[@]}"; do
    grep -q " $path\$" <<<"$contents" || fail "$path is not in the package"
done
for program in ./usr/bin/matrixgame ./usr/bin/velk; do
    grep -q "^-rwxr-xr-x .* $program\$" <<<"$contents" || fail "$program is not executable"
done

# Every line of the extended description fits in 80 columns.
while IFS= read -r line; do
    ((${#line} <= 80)) || fail "description line longer than 80 columns: $line"
done < <(field Description | tail -n +2)

# Debian's own checker: an error, or lintian failing to run, fails; its other findings are
# shown.
echo "lintian:"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

exit $status
