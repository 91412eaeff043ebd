# Desktop integration and the Debian package: the program, its .desktop file,
# the icon in the sizes a desktop asks for, a manual page, and the package
# documents, installed in their standard places and packed by CPack.
include(GNUInstallDirs)

# A stand-in build installs and packages only as a test build (StandinGate.cmake).
set(zorvyPackageVersion ${PROJECT_VERSION})
if(ZORVY_TEST_BUILD_MARK)
    string(APPEND zorvyPackageVersion ~${ZORVY_TEST_BUILD_MARK})
endif()
set(zorvyPackageSummary "firmware updater for the Zorvy guitar pedal${ZORVY_TEST_BUILD_NOTE}")
if(NOT ZORVY_PACKAGES_ALLOWED)
    # The first install rule, so that nothing is installed before it.
    install(CODE "message(FATAL_ERROR \"${ZORVY_PACKAGE_REFUSAL}\")")
endif()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

set(ZORVY_RESOURCES ${CMAKE_CURRENT_SOURCE_DIR}/resources)
set(ZORVY_ICON_SOURCE ${ZORVY_RESOURCES}/zorvy-updater.svg)
set(ZORVY_DESKTOP_BUILD ${CMAKE_BINARY_DIR}/desktop)
set(zorvyDesktopFiles)

# The icon, drawn once as SVG, rendered in the sizes of the hicolor theme.
foreach(size 16 32 48 256)
    set(png ${ZORVY_DESKTOP_BUILD}/icons/${size}x${size}/zorvy-updater.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZORVY_DESKTOP_BUILD}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${ZORVY_ICON_SOURCE}
        DEPENDS ${ZORVY_ICON_SOURCE}
        VERBATIM)
    list(APPEND zorvyDesktopFiles ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ZORVY_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian wants manual pages and changelogs compressed, reproducibly (-n).
function(zorvy_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZORVY_DESKTOP_BUILD}
        COMMAND ${GZIP} -9n -c ${source} > ${output}
        DEPENDS ${source})
endfunction()

# Both carry the program's version.
configure_file(${ZORVY_RESOURCES}/zorvy-updater.1.in ${ZORVY_DESKTOP_BUILD}/zorvy-updater.1 @ONLY)
configure_file(${ZORVY_RESOURCES}/changelog.in ${ZORVY_DESKTOP_BUILD}/changelog @ONLY)
zorvy_gzip(${ZORVY_DESKTOP_BUILD}/zorvy-updater.1 ${ZORVY_DESKTOP_BUILD}/zorvy-updater.1.gz)
zorvy_gzip(${ZORVY_DESKTOP_BUILD}/changelog ${ZORVY_DESKTOP_BUILD}/changelog.gz)
list(APPEND zorvyDesktopFiles ${ZORVY_DESKTOP_BUILD}/zorvy-updater.1.gz ${ZORVY_DESKTOP_BUILD}/changelog.gz)

add_custom_target(zorvy-desktop-files ALL DEPENDS ${zorvyDesktopFiles})

install(TARGETS zorvy-updater RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ZORVY_RESOURCES}/zorvy-updater.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# What software centres show; named after its AppStream id.
configure_file(${ZORVY_RESOURCES}/zorvy-updater.metainfo.xml.in ${ZORVY_DESKTOP_BUILD}/invalid.zorvy.updater.metainfo.xml @ONLY)
install(FILES ${ZORVY_DESKTOP_BUILD}/invalid.zorvy.updater.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZORVY_DESKTOP_BUILD}/zorvy-updater.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ZORVY_RESOURCES}/copyright ${ZORVY_DESKTOP_BUILD}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvy-updater)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvy-updater)
set(CPACK_PACKAGE_VERSION ${zorvyPackageVersion})
set(CPACK_PACKAGE_CONTACT "Zorvy firmware updater developers <firmware@zorvy.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${zorvyPackageSummary})
set(CPACK_PACKAGE_DESCRIPTION
    "Finds the Zorvy pedal among the computer's MIDI ports, sends it the firmware\n image built into the program, waits for the pedal to restart and reads back\n its firmware revision to tell whether the update worked. With --autoupdate\n it runs unattended and reports the outcome in its exit status.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# JUCE opens the X libraries with dlopen and reads the fonts through
# fontconfig's configuration, so dpkg-shlibdeps cannot see these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libx11-6, libxext6, libxcursor1, libxinerama1, libxrender1, libxrandr2, fontconfig-config, fonts-dejavu-core")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
