# The skins' six typefaces, compiled into the plug-in as binary data. They come from npm packages
# that scripts/setup.sh installs at pinned versions (resources/fonts) into the build tree; no font
# file is kept in the repository. Their licence, the SIL Open Font License 1.1, ships in the VST3
# bundle and beside the standalone program.
set(TIDEWINDER_FONT_PACKAGES "${PROJECT_SOURCE_DIR}/build/fonts/node_modules/@expo-google-fonts"
    CACHE PATH "Where scripts/setup.sh installed the font packages")

# package name : family (file stem and binary-data symbol prefix)
set(TIDEWINDER_FONTS
    hanken-grotesk:HankenGrotesk
    josefin-sans:JosefinSans
    orbitron:Orbitron
    bitter:Bitter
    chakra-petch:ChakraPetch
    eb-garamond:EBGaramond)

set(TIDEWINDER_FONT_LICENCES_DIR "${CMAKE_BINARY_DIR}/font-licences")
set(TIDEWINDER_FONT_FILES)
set(licence_files)

foreach(entry IN LISTS TIDEWINDER_FONTS)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 package)
    list(GET entry 1 family)
    set(package_dir "${TIDEWINDER_FONT_PACKAGES}/${package}")
    set(font_file "${package_dir}/400Regular/${family}_400Regular.ttf")

    if(NOT EXISTS "${font_file}" OR NOT EXISTS "${package_dir}/LICENSE_FONT")
        message(FATAL_ERROR "The font package ${package} is not installed in ${TIDEWINDER_FONT_PACKAGES}: run scripts/setup.sh")
    endif()

    list(APPEND TIDEWINDER_FONT_FILES "${font_file}")
    configure_file("${package_dir}/LICENSE_FONT" "${TIDEWINDER_FONT_LICENCES_DIR}/${family}-OFL.txt" COPYONLY)
    list(APPEND licence_files "${TIDEWINDER_FONT_LICENCES_DIR}/${family}-OFL.txt")
endforeach()

juce_add_binary_data(tidewinder_fonts
    HEADER_NAME tidewinder_font_data.h
    NAMESPACE tidewinder_fonts
    SOURCES ${TIDEWINDER_FONT_FILES})
target_link_libraries(velk_ui PRIVATE tidewinder_fonts)

function(tidewinder_ship_font_licences target destination)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory "${destination}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${licence_files} "${destination}"
        VERBATIM)
endfunction()

# In the VST3 bundle: Contents/Resources, beside the platform folder that holds the module.
tidewinder_ship_font_licences(Tidewinder_VST3 "$<TARGET_FILE_DIR:Tidewinder_VST3>/../Resources/Font Licences")
tidewinder_ship_font_licences(Tidewinder_Standalone "$<TARGET_FILE_DIR:Tidewinder_Standalone>/Font Licences")
