#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when any is missing.
# Runs apt-get directly as root and through sudo otherwise.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang lld libclang-rt-dev pkg-config libgmp-dev ccache
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev
    desktop-file-utils dpkg-dev man-db groff-base
    lintian shared-mime-info libxml2-utils
    xvfb openbox xdotool x11-utils dbus at-spi2-core
    poppler-utils
    imagemagick libmagickcore-6.q16-6-extra librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
