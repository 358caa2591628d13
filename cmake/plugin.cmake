# The plug-in: one shared-code library of the processor, UI kit and editor, wrapped as VST3 and standalone.
find_package(JUCE CONFIG REQUIRED)

juce_add_plugin(Tidewinder
    PRODUCT_NAME "Tidewinder"
    COMPANY_NAME "Velk Audio"
    VERSION 1.0.0
    PLUGIN_MANUFACTURER_CODE Vlka
    PLUGIN_CODE Tdwr
    FORMATS VST3 Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    VST3_CATEGORIES Fx
    NEEDS_CURL TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE)

file(GLOB TIDEWINDER_PLUGIN_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/processor/*.cpp
    ${PROJECT_SOURCE_DIR}/ui_kit/*.cpp
    ${PROJECT_SOURCE_DIR}/editor/*.cpp)
target_sources(Tidewinder PRIVATE ${TIDEWINDER_PLUGIN_SOURCES})
target_include_directories(Tidewinder PUBLIC ${PROJECT_SOURCE_DIR})

# The update checker fetches https://<host>/updates/tidewinder/latest.json. Public, so that the
# tests' local server can present a certificate for the same host.
set(TIDEWINDER_UPDATE_HOST "velk.audio" CACHE STRING "Host of the update server that publishes the latest version")
# The about panel's links and the update button's page: https://<host>/tidewinder/ and a mail address.
set(TIDEWINDER_PRODUCT_HOST "velk.audio" CACHE STRING "Web host of the product page")
set(TIDEWINDER_SUPPORT_ADDRESS "support@velk.audio" CACHE STRING "Mail address for questions and bug reports")

target_compile_definitions(Tidewinder
    PUBLIC
        TIDEWINDER_UPDATE_HOST="${TIDEWINDER_UPDATE_HOST}"
        TIDEWINDER_PRODUCT_HOST="${TIDEWINDER_PRODUCT_HOST}"
        TIDEWINDER_SUPPORT_ADDRESS="${TIDEWINDER_SUPPORT_ADDRESS}"
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_WEB_BROWSER=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1)

set(TIDEWINDER_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics juce_audio_processors juce_audio_devices juce_audio_formats juce_audio_utils)

# JUCE modules are compiled once, into this library. Their headers and settings are passed on to
# whatever links it (the test executables) without compiling their sources again.
target_link_libraries(Tidewinder
    PRIVATE
        juce::juce_audio_plugin_client
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags
    PUBLIC
        tidewinder_engine)
foreach(module IN LISTS TIDEWINDER_JUCE_MODULES)
    target_link_libraries(Tidewinder PRIVATE juce::${module})
    target_include_directories(Tidewinder INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(Tidewinder INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
endforeach()

# Debian's JUCE leaves out its bundled codecs and expects the system's.
if(WIN32)
    # JUCE 7 gives only the standalone program its version block; the VST3 module carries the same.
    get_target_property(generated_sources Tidewinder JUCE_GENERATED_SOURCES_DIRECTORY)
    target_sources(Tidewinder_VST3 PRIVATE "${generated_sources}/resources.rc")

    # Static MinGW libpng and libjpeg, built by scripts/build-windows-deps.sh, for every target that
    # compiles JUCE's graphics; no FLAC or Vorbis.
    add_library(tidewinder_windows_image_codecs INTERFACE)
    target_include_directories(tidewinder_windows_image_codecs INTERFACE "${TIDEWINDER_WINDOWS_DEPS}/include")
    target_link_libraries(tidewinder_windows_image_codecs INTERFACE
        "${TIDEWINDER_WINDOWS_DEPS}/lib/libpng16.a" "${TIDEWINDER_WINDOWS_DEPS}/lib/libjpeg.a" z)
    target_compile_definitions(tidewinder_windows_image_codecs INTERFACE JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
    target_link_libraries(Tidewinder PUBLIC tidewinder_windows_image_codecs)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TIDEWINDER_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg)
    target_link_libraries(Tidewinder PUBLIC PkgConfig::TIDEWINDER_CODECS)
endif()
