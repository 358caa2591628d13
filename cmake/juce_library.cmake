# JUCE's modules, compiled once per build folder into tidewinder_juce. The plug-in's shared code, the
# UI kit and every program that runs them in process link this one library; their headers and
# settings pass on to whatever links it without compiling a module again. (The VST3 test host adds
# its own copy of the module that hosts plug-ins: see vst3_host_tests.cmake.)
find_package(JUCE CONFIG REQUIRED)

set(TIDEWINDER_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics juce_audio_processors juce_audio_devices juce_audio_formats juce_audio_utils)

add_library(tidewinder_juce STATIC)

# The settings of the framework, the same for every file that includes its headers.
target_compile_definitions(tidewinder_juce PUBLIC
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_WEB_BROWSER=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

foreach(module IN LISTS TIDEWINDER_JUCE_MODULES)
    target_link_libraries(tidewinder_juce PRIVATE juce::${module})
    target_include_directories(tidewinder_juce INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(tidewinder_juce INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
endforeach()

# JUCE and our libraries on it are compiled as the parts of the plug-in's shared code they are: with
# the framework's recommended flags, and hidden from the VST3 module's exports.
function(tidewinder_compile_as_shared_code target)
    target_link_libraries(${target} PRIVATE juce::juce_recommended_config_flags juce::juce_recommended_warning_flags)
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        C_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN TRUE)
endfunction()

# Most of the time that a file of ours which includes JUCE takes to compile goes on JUCE's headers:
# a target with many such files compiles them once, into a precompiled header of its own, with any
# further headers given (GoogleTest's for the tests). A header costs about as much as five files
# gain from it, so targets with fewer files take another's, or none.
function(tidewinder_precompile_juce_headers target)
    target_precompile_headers(${target} PRIVATE <juce_audio_processors/juce_audio_processors.h> ${ARGN})
endfunction()

# The modules read the plug-in's own definitions (its name, its formats, whether it is also a
# standalone program), so they are compiled with exactly those of the shared code, as they were
# when they were a part of it.
target_compile_definitions(tidewinder_juce PRIVATE $<TARGET_PROPERTY:Tidewinder,COMPILE_DEFINITIONS>)
tidewinder_compile_as_shared_code(tidewinder_juce)

# Debian's JUCE leaves out its bundled codecs and expects the system's.
if(WIN32)
    # Static MinGW libpng and libjpeg, built by scripts/build-windows-deps.sh; no FLAC or Vorbis.
    add_library(tidewinder_windows_image_codecs INTERFACE)
    target_include_directories(tidewinder_windows_image_codecs INTERFACE "${TIDEWINDER_WINDOWS_DEPS}/include")
    target_link_libraries(tidewinder_windows_image_codecs INTERFACE
        "${TIDEWINDER_WINDOWS_DEPS}/lib/libpng16.a" "${TIDEWINDER_WINDOWS_DEPS}/lib/libjpeg.a" z)
    target_compile_definitions(tidewinder_windows_image_codecs INTERFACE JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
    target_link_libraries(tidewinder_juce PUBLIC tidewinder_windows_image_codecs)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TIDEWINDER_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg)
    target_link_libraries(tidewinder_juce PUBLIC
        PkgConfig::TIDEWINDER_CODECS juce::pkgconfig_JUCE_CURL_LINUX_DEPS juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()
