# Test executables, one per subsystem, each globbing its folder under tests/.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    # Debian has no MinGW GoogleTest: build it from the sources its package ships.
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Tests that touch user files get a home folder of their own inside the build tree. TEST_FILTER
# (GoogleTest's filter) and PROPERTIES (further test properties) register a part of a program's tests
# apart.
function(tidewinder_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEST_FILTER" "PROPERTIES")
    set(home "${CMAKE_BINARY_DIR}/test-home/${target}")
    file(MAKE_DIRECTORY "${home}")
    set(filter)
    if(arg_TEST_FILTER)
        set(filter TEST_FILTER "${arg_TEST_FILTER}")
    endif()
    # Parameterised cases are named by their index or name, not by a dump of their bytes.
    gtest_discover_tests(${target}
        NO_PRETTY_VALUES
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        ${filter}
        PROPERTIES ENVIRONMENT "HOME=${home}" ${arg_PROPERTIES})
endfunction()

file(GLOB TIDEWINDER_ENGINE_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/engine/*.cpp)
add_executable(engine_tests ${TIDEWINDER_ENGINE_TEST_SOURCES})
target_link_libraries(engine_tests PRIVATE tidewinder_engine GTest::gtest_main)
target_precompile_headers(engine_tests PRIVATE <gtest/gtest.h>)
# Wall-clock bounds get room when the tests run under qemu or Wine.
target_compile_definitions(engine_tests PRIVATE TIDEWINDER_TESTS_EMULATED=$<BOOL:${CMAKE_CROSSCOMPILING}>)
tidewinder_discover_tests(engine_tests)

if(NOT TIDEWINDER_ENGINE_ONLY)
    # A test program of JUCE code: the sources of one folder under tests/, on the library it tests,
    # which brings the one JUCE library of the build folder.
    function(tidewinder_add_juce_tests target folder library)
        file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
        if(WIN32)
            # The local HTTPS server tests steer Linux's curl; Windows fetches through WinINet.
            list(FILTER sources EXCLUDE REGEX "/update_(test_support|checker_server_test|checker_processor_test)\\.cpp$")
        endif()
        if(sources)
            add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/juce_test_main.cpp)
            target_link_libraries(${target} PRIVATE ${library} GTest::gtest)
            target_compile_definitions(${target} PRIVATE TIDEWINDER_TESTS_EMULATED=$<BOOL:${CMAKE_CROSSCOMPILING}>)
            tidewinder_discover_tests(${target})
        endif()
    endfunction()

    # The processor's and the editor's tests link the plug-in's shared code, so they test exactly
    # what ships; the UI kit's link the UI kit alone. The UI kit's and the editor's tests give each
    # test its own HOME, which Windows does not read for user folders.
    tidewinder_add_juce_tests(processor_tests processor Tidewinder)
    tidewinder_precompile_juce_headers(processor_tests <gtest/gtest.h>)
    tidewinder_add_juce_tests(xml_tests ui_kit/xml velk_xml)
    if(NOT WIN32)
        tidewinder_add_juce_tests(ui_kit_tests ui_kit velk_ui)
        tidewinder_precompile_juce_headers(ui_kit_tests <gtest/gtest.h>)
        target_precompile_headers(xml_tests REUSE_FROM ui_kit_tests)
        tidewinder_add_juce_tests(editor_tests editor Tidewinder)
        # Compiled with the processor tests' settings, which leave their precompiled header valid.
        target_precompile_headers(editor_tests REUSE_FROM processor_tests)
        # The editor's update controls run against the update checker's local HTTPS server.
        target_sources(editor_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/processor/update_test_support.cpp)
    endif()

    # Pictures of the views in every skin, for people to look at: editor_gallery <folder>. Natively
    # only, where they are looked at.
    file(GLOB gallery_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/editor/gallery/*.cpp)
    if(gallery_sources AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
        add_executable(editor_gallery ${gallery_sources})
        target_link_libraries(editor_gallery PRIVATE Tidewinder)
    endif()

    include(cmake/realtime_tests.cmake)
    include(cmake/vst3_host_tests.cmake)
endif()

# The state tests write the seed corpus of the state fuzz target here (scripts/fuzz.sh).
set(TIDEWINDER_FUZZ_SEED_DIR "${CMAKE_BINARY_DIR}/fuzz-seeds")
# On the one file that writes them, so that the other processor tests' settings stay the editor
# tests' own.
if(TARGET processor_tests)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/processor/state_fuzz_seeds_test.cpp
        PROPERTIES COMPILE_DEFINITIONS TIDEWINDER_FUZZ_SEED_DIR="${TIDEWINDER_FUZZ_SEED_DIR}")
endif()
