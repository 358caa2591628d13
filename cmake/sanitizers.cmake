# Sanitizer builds of the engine and its tests, each configured engine-only in a build folder of its own
# (scripts/test.sh runs both):
#   realtime  RealtimeSanitizer (clang 20 or newer): the audio path, marked nonblocking, aborts the run on
#             any allocation, lock or system call
#   thread    ThreadSanitizer: the lock-free exchanges and the model worker
set(TIDEWINDER_SANITIZER "" CACHE STRING "Build with a sanitizer: realtime or thread (engine-only builds)")
set_property(CACHE TIDEWINDER_SANITIZER PROPERTY STRINGS "" realtime thread)

if(TIDEWINDER_SANITIZER STREQUAL "realtime")
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 20)
        message(FATAL_ERROR "RealtimeSanitizer needs clang 20 or newer, for example -DCMAKE_CXX_COMPILER=clang++-22")
    endif()
    add_compile_options(-fsanitize=realtime)
    add_link_options(-fsanitize=realtime)
    add_compile_definitions(TIDEWINDER_REALTIME_SANITIZER=1)
elseif(TIDEWINDER_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
elseif(NOT TIDEWINDER_SANITIZER STREQUAL "")
    message(FATAL_ERROR "TIDEWINDER_SANITIZER must be empty, realtime or thread, not '${TIDEWINDER_SANITIZER}'")
endif()
