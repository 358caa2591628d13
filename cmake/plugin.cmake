# The plug-in: one shared-code library of the processor and the editor, on the UI kit, the engine
# and the one JUCE library, wrapped as VST3 and standalone.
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

# Two instances' editors in one host: one's closing must not stop the other's.
include(${PROJECT_SOURCE_DIR}/cmake/vst3_wrapper_run_loops.cmake)
tidewinder_mend_vst3_run_loops()

file(GLOB TIDEWINDER_PLUGIN_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/processor/*.cpp
    ${PROJECT_SOURCE_DIR}/editor/*.cpp)
target_sources(Tidewinder PRIVATE ${TIDEWINDER_PLUGIN_SOURCES})
target_include_directories(Tidewinder PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(Tidewinder PUBLIC velk_ui tidewinder_engine tidewinder_juce)
tidewinder_compile_as_shared_code(Tidewinder)
tidewinder_precompile_juce_headers(Tidewinder)
# The one file that reaches the framework's X11 layer includes the X headers with the framework's,
# which the precompiled header was made without.
set_source_files_properties(${PROJECT_SOURCE_DIR}/editor/x11_focus.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
# The shared code is a plug-in's: the framework's modules (see juce_library.cmake) read this too.
# Only the definition: linking the module would compile every module it depends on into this target.
target_compile_definitions(Tidewinder PRIVATE $<TARGET_PROPERTY:juce::juce_audio_plugin_client,INTERFACE_COMPILE_DEFINITIONS>)

# The update checker fetches https://<host>/updates/tidewinder/latest.json. Public, so that the
# tests' local server can present a certificate for the same host.
set(TIDEWINDER_UPDATE_HOST "velk.audio" CACHE STRING "Host of the update server that publishes the latest version")
# The about panel's links and the update button's page: https://<host>/tidewinder/ and a mail address.
set(TIDEWINDER_PRODUCT_HOST "velk.audio" CACHE STRING "Web host of the product page")
set(TIDEWINDER_SUPPORT_ADDRESS "support@velk.audio" CACHE STRING "Mail address for questions and bug reports")
target_compile_definitions(Tidewinder PUBLIC
    TIDEWINDER_UPDATE_HOST="${TIDEWINDER_UPDATE_HOST}"
    TIDEWINDER_PRODUCT_HOST="${TIDEWINDER_PRODUCT_HOST}"
    TIDEWINDER_SUPPORT_ADDRESS="${TIDEWINDER_SUPPORT_ADDRESS}")

# JUCE 7 gives only the standalone program its version block; the VST3 module carries the same.
if(WIN32)
    get_target_property(generated_sources Tidewinder JUCE_GENERATED_SOURCES_DIRECTORY)
    target_sources(Tidewinder_VST3 PRIVATE "${generated_sources}/resources.rc")
endif()
