#!/usr/bin/env bash
# Builds the static MinGW-w64 libpng and libjpeg that Debian's JUCE expects (Debian ships neither),
# from Debian's own source packages, into PREFIX. Does nothing when PREFIX already holds them.
#   scripts/build-windows-deps.sh PREFIX
set -euo pipefail

prefix=$(realpath -m "$1")
[[ -f "$prefix/lib/libpng16.a" && -f "$prefix/lib/libjpeg.a" ]] && exit 0

root=$(cd "$(dirname "$0")/.." && pwd)
work="$prefix/src"
mkdir -p "$work"
cd "$work"

# apt-get source needs the source entries of the suites already in use.
if ! apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx Sources; then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        | $sudo tee /etc/apt/sources.list.d/debian-src.sources > /dev/null
    $sudo apt-get -o DPkg::Lock::Timeout=900 update
fi
# A mirror may lack the newest security upload's sources: then take the release's own.
fetch_source() {
    local package=$1 folder=$2 codename
    [[ -d "$folder" ]] && return
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    apt-get source -qq "$package" || apt-get source -qq "$package/$codename"
    mv "$package"-*/ "$folder"
}
fetch_source libpng1.6 libpng
fetch_source libjpeg-turbo libjpeg

toolchain="$root/cmake/toolchains/x86_64-w64-mingw32.cmake"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix")

cmake -S libpng -B libpng/build "${common[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
cmake --build libpng/build --target install

cmake -S libjpeg -B libjpeg/build "${common[@]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF
cmake --build libjpeg/build --target install

# JUCE defines JPEG_INTERNALS and so needs jpegint.h; and once rpcndr.h has been seen libjpeg-turbo
# skips its own typedef of boolean, which JUCE's use of the library relies on.
cp libjpeg/jpegint.h "$prefix/include/"
sed -i "s/^#ifndef __RPCNDR_H__.*/#if 1/" "$prefix/include/jconfig.h"
