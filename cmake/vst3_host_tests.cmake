# Tests of the built VST3 module from the outside, as a host sees it.

# Under Wine the build tree is on drive Z, and JUCE 7's Windows host takes the module inside the
# bundle rather than the bundle folder.
if(WIN32)
    set(TIDEWINDER_HOSTED_MODULE "Z:$<TARGET_FILE:Tidewinder_VST3>")
    set(TIDEWINDER_HOSTED_BINARY "${TIDEWINDER_HOSTED_MODULE}")
else()
    set(TIDEWINDER_HOSTED_MODULE "$<GENEX_EVAL:$<TARGET_PROPERTY:Tidewinder_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
    set(TIDEWINDER_HOSTED_BINARY "$<TARGET_FILE:Tidewinder_VST3>")
endif()

# A host built from JUCE's own VST3 hosting: it loads the bundle from this build tree and plays it.
# It links the one JUCE library of the build folder but compiles the module that hosts plug-ins,
# juce_audio_processors, once more with VST3 hosting on. Its own objects come first on the link line,
# so the library's copy of that module (without hosting) is never pulled in.
juce_add_console_app(vst3_host_tests PRODUCT_NAME "vst3_host_tests")
file(GLOB TIDEWINDER_VST3_HOST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/vst3_host/*.cpp)
get_target_property(TIDEWINDER_JUCE_PROCESSORS_SOURCES juce::juce_audio_processors INTERFACE_SOURCES)
target_sources(vst3_host_tests PRIVATE
    ${TIDEWINDER_VST3_HOST_SOURCES}
    ${TIDEWINDER_JUCE_PROCESSORS_SOURCES}
    ${PROJECT_SOURCE_DIR}/tests/support/juce_test_main.cpp
    ${PROJECT_SOURCE_DIR}/processor/parameter_table.cpp  # the expected parameters and programs: plain data
    ${PROJECT_SOURCE_DIR}/processor/program_table.cpp)
target_include_directories(vst3_host_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(vst3_host_tests PRIVATE
    JUCE_PLUGINHOST_VST3=1
    "TIDEWINDER_VST3_BUNDLE=\"${TIDEWINDER_HOSTED_MODULE}\"")
target_link_libraries(vst3_host_tests PRIVATE
    tidewinder_juce
    juce::juce_recommended_config_flags
    GTest::gtest)
# The editor tests ask the X server about their windows and drive its pointer through XTEST.
if(UNIX AND NOT APPLE)
    find_package(X11 REQUIRED)
    target_link_libraries(vst3_host_tests PRIVATE X11::X11 X11::Xtst)
endif()
add_dependencies(vst3_host_tests Tidewinder_VST3)
# JUCE's headers with VST3 hosting on, for the host's own files; the module's sources include them
# their own way.
tidewinder_precompile_juce_headers(vst3_host_tests <gtest/gtest.h>)
set_source_files_properties(${TIDEWINDER_JUCE_PROCESSORS_SOURCES} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
# The tests that type on the real keyboard run alone: the X server gives the keys to whichever window
# holds its focus, and the windows of other tests take it as they open.
set(typing_tests "*KeysAfterAGesture*:*TypingIntoAField*:*BarUnderThePointer*:*ABarBesideAnother*:*AnEntry*:*APopup*:*AChoiceByKeys*:*AChoiceByThePointer*:AFieldThatClosed.*:PresetDialogs.*:*ADialogOpenedAgain*:ProgramFromThePresetBar.*:TypingBesideAClosedEditor.*:*AFieldAfterAPopupInTheOtherEditor*")
tidewinder_discover_tests(vst3_host_tests TEST_FILTER "-${typing_tests}")
tidewinder_discover_tests(vst3_host_tests TEST_FILTER "${typing_tests}" PROPERTIES RUN_SERIAL TRUE)

# The module's factory and class infos, read through the VST3 SDK's interfaces alone.
set(TIDEWINDER_VST3_SDK ${JUCE_MODULES_DIR}/juce_audio_processors/format_types/VST3_SDK)
add_executable(vst3_factory_tests
    ${PROJECT_SOURCE_DIR}/tests/vst3_factory/vst3_factory_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/vst3_factory/vst3_module_fonts_test.cpp
    ${TIDEWINDER_VST3_SDK}/pluginterfaces/base/coreiids.cpp
    ${TIDEWINDER_VST3_SDK}/pluginterfaces/base/funknown.cpp)
target_include_directories(vst3_factory_tests PRIVATE ${TIDEWINDER_VST3_SDK})
set(TIDEWINDER_HOSTED_FONT_FILES ${TIDEWINDER_FONT_FILES})
if(WIN32)
    list(TRANSFORM TIDEWINDER_HOSTED_FONT_FILES PREPEND "Z:")
endif()
string(REPLACE ";" "\\;" hosted_font_files "${TIDEWINDER_HOSTED_FONT_FILES}")
target_compile_definitions(vst3_factory_tests PRIVATE
    "TIDEWINDER_VST3_BINARY=\"${TIDEWINDER_HOSTED_BINARY}\""
    "TIDEWINDER_FONT_FILES=\"${hosted_font_files}\"")
target_link_libraries(vst3_factory_tests PRIVATE GTest::gtest_main ${CMAKE_DL_LIBS})
add_dependencies(vst3_factory_tests Tidewinder_VST3)
tidewinder_discover_tests(vst3_factory_tests)

# The standalone program shows the editor on the tests' display (skipped without one).
if(UNIX AND NOT CMAKE_CROSSCOMPILING)
    add_test(NAME Standalone.ShowsTheEditorInItsWindow
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/standalone/standalone_window_test.sh
            $<TARGET_FILE:Tidewinder_Standalone> ${CMAKE_BINARY_DIR}/test-output)
    set_tests_properties(Standalone.ShowsTheEditorInItsWindow PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()

# The Windows module's exports and version block, and the standalone program's window under Wine.
if(WIN32)
    add_test(NAME WindowsModule.ExportsItsEntryPointsAndVersionBlock
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/module_identity_test.sh $<TARGET_FILE:Tidewinder_VST3>)
    add_test(NAME WindowsStandalone.ShowsItsWindowUnderWine
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/standalone_window_test.sh
            $<TARGET_FILE:Tidewinder_Standalone> ${CMAKE_BINARY_DIR}/test-output)
    set_tests_properties(WindowsStandalone.ShowsItsWindowUnderWine PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
endif()
