# JUCE 7.0.5's VST3 wrapper on Linux keeps the run loops that the editors were given in a multiset and,
# when an editor closes, erases every entry of that editor's run loop. Hosts give every instance the
# same run loop, so closing one editor detaches all the plug-in's editors from it: they no longer
# repaint or take input. Later JUCE versions erase one entry. The VST3 module compiles a copy of
# Debian's wrapper with that one change in place of Debian's file; a wrapper without the line fails
# the configure, so that a JUCE update cannot drop the change unseen. Linux alone has these run loops.
function(tidewinder_mend_vst3_run_loops)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
        return()
    endif()

    set(vst3_wrapper_folder "${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3")
    set(vst3_wrapper "${vst3_wrapper_folder}/juce_VST3_Wrapper.cpp")
    set(vst3_wrapper_copy "${CMAKE_BINARY_DIR}/juce_vst3_wrapper/juce_VST3_Wrapper.cpp")
    set(every_entry "hostRunLoops.erase (runLoop);")
    set(one_entry "if (const auto entry = hostRunLoops.find (runLoop); entry != hostRunLoops.end()) hostRunLoops.erase (entry);")

    file(READ "${vst3_wrapper}" wrapper_text)
    string(REPLACE "${every_entry}" "" without_the_line "${wrapper_text}")
    string(LENGTH "${wrapper_text}" wrapper_length)
    string(LENGTH "${without_the_line}" without_length)
    string(LENGTH "${every_entry}" line_length)
    math(EXPR times_found "(${wrapper_length} - ${without_length}) / ${line_length}")
    if(NOT times_found EQUAL 1)
        message(FATAL_ERROR "${vst3_wrapper} holds `${every_entry}` ${times_found} times, not once: "
            "see cmake/vst3_wrapper_run_loops.cmake, whether this JUCE still needs the change and where")
    endif()
    string(REPLACE "${every_entry}" "${one_entry}" mended_text "${wrapper_text}")
    file(WRITE "${vst3_wrapper_copy}.new" "${mended_text}")
    file(COPY_FILE "${vst3_wrapper_copy}.new" "${vst3_wrapper_copy}" ONLY_IF_DIFFERENT)
    file(REMOVE "${vst3_wrapper_copy}.new")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${vst3_wrapper}")

    # Debian's wrapper file is compiled through the one file that includes it; the copy takes its place.
    # Its own includes are relative to Debian's folder.
    get_target_property(vst3_client_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    set(vst3_client_file "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")
    list(FIND vst3_client_sources "${vst3_client_file}" client_file_at)
    if(client_file_at EQUAL -1)
        message(FATAL_ERROR "the VST3 wrapper target no longer compiles ${vst3_client_file}: "
            "see cmake/vst3_wrapper_run_loops.cmake")
    endif()
    list(REMOVE_AT vst3_client_sources ${client_file_at})
    list(APPEND vst3_client_sources "${vst3_wrapper_copy}")
    set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES ${vst3_client_sources})
    set_source_files_properties("${vst3_wrapper_copy}" PROPERTIES INCLUDE_DIRECTORIES "${vst3_wrapper_folder}")
endfunction()
