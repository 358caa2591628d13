# Cross build for Windows x86-64 with Debian's MinGW-w64 (posix threads), linked statically so the
# binaries need no MinGW runtime DLLs. Tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(TIDEWINDER_WINDOWS_DEPS "${CMAKE_BINARY_DIR}/windows-deps" CACHE PATH "Static MinGW libpng and libjpeg")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${TIDEWINDER_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# JUCE's own build tool (juceaide) runs on the build machine: use the x86-64 Linux JUCE package.
set(JUCE_DIR "/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5" CACHE PATH "")

# Tests run under Wine through a script that also keeps CTest from waiting on the Wine server.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-test-run.sh")
