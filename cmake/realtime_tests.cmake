# The processor's and the editor's tests run with RealtimeSanitizer's runtime linked in, so that a
# test can mark the audio path, or a view's update that must not allocate (tests/support/realtime_scope.h),
# and any allocation, lock or system call in it ends the run. The runtime works with code from any
# compiler: JUCE 7.0.5's headers do not compile with the clang versions that have the sanitizer, so the
# plug-in itself stays a GCC build. The fuzz build links AddressSanitizer's runtime instead: two
# sanitizer runtimes cannot share one process.
if(NOT CMAKE_CROSSCOMPILING AND NOT TIDEWINDER_BUILD_FUZZ AND TARGET processor_tests)
    find_file(TIDEWINDER_RTSAN_RUNTIME "libclang_rt.rtsan-${CMAKE_SYSTEM_PROCESSOR}.a"
        PATHS /usr/lib/llvm-22/lib/clang/22/lib/linux NO_DEFAULT_PATH)

    if(TIDEWINDER_RTSAN_RUNTIME)
        foreach(target IN ITEMS processor_tests editor_tests)
            if(TARGET ${target})
                target_link_libraries(${target} PRIVATE
                    "-Wl,--whole-archive" "${TIDEWINDER_RTSAN_RUNTIME}" "-Wl,--no-whole-archive" ${CMAKE_DL_LIBS} rt)
                target_compile_definitions(${target} PRIVATE TIDEWINDER_TESTS_REALTIME_SANITIZER=1)
            endif()
        endforeach()
    else()
        message(STATUS "RealtimeSanitizer's runtime not found (libclang-rt-22-dev): the audio path is not checked")
    endif()
endif()
