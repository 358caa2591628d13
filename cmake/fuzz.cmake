# The fuzz targets (tests/fuzz) build in a folder of their own: libFuzzer's coverage hooks and
# the address and undefined-behaviour sanitizers go into every target, JUCE included, so faults in
# the framework's parser count as much as faults in our own code. -O1 and line tables keep the
# build short and the reports readable.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TIDEWINDER_BUILD_FUZZ needs clang, which brings libFuzzer")
endif()

add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer
                    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
add_link_options(-fsanitize=address,undefined)
