# The installer, made with NSIS, and a plain zip for machines where nothing
# is installed; both beside the programs, and both hold the window program
# and its console companion. A test build's names and texts say
# so: zorvy-updater-2.0-test.standin-setup.exe.
find_program(MAKENSIS makensis REQUIRED)
set(ZORVY_PACKAGE_VERSION ${PROJECT_VERSION})
if(ZORVY_TEST_BUILD_MARK)
    string(APPEND ZORVY_PACKAGE_VERSION -${ZORVY_TEST_BUILD_MARK})
endif()
set(packageName zorvy-updater-${ZORVY_PACKAGE_VERSION})
set(ZORVY_INSTALLER ${CMAKE_BINARY_DIR}/bin/${packageName}-setup.exe)
set(ZORVY_ZIP ${CMAKE_BINARY_DIR}/bin/${packageName}-windows.zip)
set(ZORVY_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(ZORVY_PROGRAM $<TARGET_FILE:zorvy-updater>)
set(ZORVY_CONSOLE_PROGRAM $<TARGET_FILE:zorvy-updater-cli>)
configure_file(Installer.nsi.in ${CMAKE_CURRENT_BINARY_DIR}/Installer.nsi.configured @ONLY)
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/Installer.nsi INPUT ${CMAKE_CURRENT_BINARY_DIR}/Installer.nsi.configured)

add_custom_command(OUTPUT ${ZORVY_INSTALLER}
    COMMAND ${MAKENSIS} -V2 ${CMAKE_CURRENT_BINARY_DIR}/Installer.nsi
    DEPENDS zorvy-updater zorvy-updater-cli zorvy_icon ${CMAKE_CURRENT_BINARY_DIR}/Installer.nsi ${ZORVY_LICENSE}
    COMMENT "Making the installer"
    VERBATIM)

add_custom_command(OUTPUT ${ZORVY_ZIP}
    COMMAND ${CMAKE_COMMAND} -DZIP=${ZORVY_ZIP} -DFOLDER=${packageName}
            "-DFILES=$<TARGET_FILE:zorvy-updater>;$<TARGET_FILE:zorvy-updater-cli>" -DLICENSE=${ZORVY_LICENSE}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/Zip.cmake
    DEPENDS zorvy-updater zorvy-updater-cli ${ZORVY_LICENSE} ${CMAKE_CURRENT_SOURCE_DIR}/Zip.cmake
    COMMENT "Making the zip"
    VERBATIM)

# Apart, so that the reproducibility check can build the zip alone.
add_custom_target(zorvy-windows-zip DEPENDS ${ZORVY_ZIP})
add_custom_target(zorvy-windows-packages ALL DEPENDS ${ZORVY_INSTALLER} zorvy-windows-zip)
