#!/usr/bin/env bash
# Installs everything the build and the tests need from Debian's packages. Safe to run again:
# it installs only what is missing.
#   scripts/setup.sh          what the native build, its tests and the program need
#   scripts/setup.sh --cross  also the ARM64 and Windows cross builds and their emulators
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    juce-modules-source juce-tools
    libgtest-dev libgmock-dev libbenchmark-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev
    libxcursor-dev libxcomposite-dev libxext-dev libxtst-dev libgl-dev libcurl4-gnutls-dev
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    xvfb xauth
    clang-22 libclang-rt-22-dev
    clang libclang-rt-dev llvm    # the fuzz targets: libFuzzer and the symbolizer
    python3 openssl    # the update checker's tests run a local HTTPS server
)
# npm fetches the skins' fonts; the image's Node.js may already bring it.
command -v npm >/dev/null || packages+=(npm)

# The ARM64 build: Debian's cross compilers, qemu, and the :arm64 variants of the libraries.
arm64_packages=(
    g++-aarch64-linux-gnu qemu-user libc6:arm64 libstdc++6:arm64
    libasound2-dev:arm64 libfreetype-dev:arm64 libfontconfig1-dev:arm64 libx11-dev:arm64
    libxrandr-dev:arm64 libxinerama-dev:arm64 libxcursor-dev:arm64 libxext-dev:arm64 libxtst-dev:arm64
    libcurl4-gnutls-dev:arm64 libpng-dev:arm64 libjpeg-dev:arm64 zlib1g-dev:arm64
    libflac-dev:arm64 libvorbis-dev:arm64 libogg-dev:arm64 libgtest-dev:arm64
)

# The Windows build: MinGW-w64 with posix threads, zlib for it, Wine to run it, GoogleTest's sources,
# the tools that unpack Debian source packages (libpng and libjpeg are built from them), and what the
# standalone window test looks for the window with and takes its screenshot with.
windows_packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine
    googletest dpkg-dev
    x11-utils imagemagick
)

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

if [[ "${1:-}" == "--cross" ]]; then
    dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
    packages+=("${arm64_packages[@]}" "${windows_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if (( ${#missing[@]} )); then
    $sudo apt-get -o DPkg::Lock::Timeout=900 update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
fi

# The skins' fonts: npm packages at the versions pinned in resources/fonts, installed into the build
# tree. Installed again only when the pinned list changes, so later runs need no network.
repo=$(cd "$(dirname "$0")/.." && pwd)
fonts="$repo/build/fonts"
if ! cmp -s "$repo/resources/fonts/package-lock.json" "$fonts/installed.lock"; then
    mkdir -p "$fonts"
    cp "$repo/resources/fonts/package.json" "$repo/resources/fonts/package-lock.json" "$fonts/"
    npm ci --prefix "$fonts" --ignore-scripts --no-audit --no-fund --prefer-offline
    cp "$repo/resources/fonts/package-lock.json" "$fonts/installed.lock"
fi
