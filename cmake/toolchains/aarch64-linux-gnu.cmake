# Cross build for Linux on ARM64 with Debian's aarch64-linux-gnu compilers and :arm64 libraries.
# Tests run under qemu with the multiarch root, where the :arm64 libraries live.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# JUCE's own build tool (juceaide) runs on the build machine: use the x86-64 JUCE package.
set(JUCE_DIR "/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5" CACHE PATH "")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
