# Compiler settings shared by every target.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # As sloppy as files compiled with a precompiled header need, so that ccache keeps them too.
    set(TIDEWINDER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros "${CCACHE_PROGRAM}")
    set(CMAKE_C_COMPILER_LAUNCHER ${TIDEWINDER_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${TIDEWINDER_LAUNCHER})
endif()

# The engine's guards rely on std::isfinite and NaN ordering, so no fast-math anywhere.
# x86-64 stays at its SSE2 baseline; wider instruction sets are chosen at run time.
add_compile_options(-fno-fast-math -fno-finite-math-only)

# Release builds of the tests keep their assertions.
option(TIDEWINDER_KEEP_ASSERTS "Keep assert() in optimised builds" ON)
if(TIDEWINDER_KEEP_ASSERTS)
    string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
    string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
endif()

set(TIDEWINDER_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)

# MinGW's strict C++ mode hides the POSIX maths constants (M_PI) that glibc always provides.
if(WIN32)
    add_compile_definitions(_USE_MATH_DEFINES)
endif()
