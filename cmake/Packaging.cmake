# Installs the game where a Linux desktop looks for a game (the program in games/, its files in
# share/tamborel, which the program finds as ../share/tamborel beside its own folder) and builds
# a Debian package of it with `cpack -G DEB`.
set(TAMBOREL_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(TAMBOREL_DESKTOP_OUT ${CMAKE_BINARY_DIR}/desktop)
set(TAMBOREL_ICON ${CMAKE_SOURCE_DIR}/assets/icons/tamborel.svg)
set(TAMBOREL_ICON_SIZES 16 24 32 48 64 128 256)
# Fonts the game draws its texts with; the program finds them at run time, not by linking.
set(TAMBOREL_RUNTIME_FONTS "fonts-sil-andika, fonts-dejavu-core")

install(TARGETS tamborel RUNTIME DESTINATION games)
install(DIRECTORY assets/ DESTINATION share/tamborel/assets)
install(DIRECTORY config/ DESTINATION share/tamborel/config)
install(FILES ${TAMBOREL_PACKAGING}/tamborel.desktop DESTINATION share/applications)
install(FILES ${TAMBOREL_PACKAGING}/org.tamborel.tamborel.metainfo.xml DESTINATION share/metainfo)
install(FILES ${TAMBOREL_ICON} DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${TAMBOREL_PACKAGING}/copyright DESTINATION share/doc/tamborel)

# The theme's PNG sizes, rasterised by the game's own SVG renderer.
add_executable(icon_png ${TAMBOREL_PACKAGING}/icon_png.cpp)
target_link_libraries(icon_png PRIVATE tamborel_sdl PkgConfig::SDL2)
set(desktop_files)
foreach(size ${TAMBOREL_ICON_SIZES})
    set(png ${TAMBOREL_DESKTOP_OUT}/${size}x${size}/tamborel.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TAMBOREL_DESKTOP_OUT}/${size}x${size}
        COMMAND icon_png ${TAMBOREL_ICON} ${size} ${png}
        DEPENDS icon_png ${TAMBOREL_ICON} VERBATIM)
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
    list(APPEND desktop_files ${png})
endforeach()

# The man page and the changelog go compressed, without a time stamp, as Debian has them.
foreach(page tamborel.6 changelog)
    add_custom_command(OUTPUT ${TAMBOREL_DESKTOP_OUT}/${page}.gz
        COMMAND sh -c "gzip -9nc '${TAMBOREL_PACKAGING}/${page}' > '${TAMBOREL_DESKTOP_OUT}/${page}.gz'"
        DEPENDS ${TAMBOREL_PACKAGING}/${page} VERBATIM)
    list(APPEND desktop_files ${TAMBOREL_DESKTOP_OUT}/${page}.gz)
endforeach()
install(FILES ${TAMBOREL_DESKTOP_OUT}/tamborel.6.gz DESTINATION share/man/man6)
install(FILES ${TAMBOREL_DESKTOP_OUT}/changelog.gz DESTINATION share/doc/tamborel)
add_custom_target(desktop_files ALL DEPENDS ${desktop_files})

set(CPACK_PACKAGE_NAME tamborel)
set(CPACK_PACKAGE_VENDOR "The Tamborel developers")
set(CPACK_PACKAGE_CONTACT "The Tamborel developers <developers@tamborel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch puzzles about simple electric circuits, for children")
set(CPACK_PACKAGE_DESCRIPTION
    "Drag the battery, bulbs, an LED, a buzzer, switches, resistors, wires\n"
    "and a slider into the slots of a circuit board: a closed loop lights\n"
    "its bulbs, sounds its buzzer, shows the electrons running along the\n"
    "wires and the voltage formula. Nine levels teach a loop, a dimmer,\n"
    "bulbs in series and side by side, a resistor, an LED and a short\n"
    "circuit. Played with a mouse or the fingers on a touch screen, in a\n"
    "window or fullscreen.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tamborel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TAMBOREL_RUNTIME_FONTS}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_GENERATOR DEB)
include(CPack)
