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

set(zipRoot ${CMAKE_CURRENT_BINARY_DIR}/zip)
add_custom_command(OUTPUT ${ZORVY_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${zipRoot}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zipRoot}/${packageName}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zorvy-updater> $<TARGET_FILE:zorvy-updater-cli> ${zipRoot}/${packageName}/
    COMMAND ${CMAKE_COMMAND} -E copy ${ZORVY_LICENSE} ${zipRoot}/${packageName}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E chdir ${zipRoot} ${CMAKE_COMMAND} -E tar cf ${ZORVY_ZIP} --format=zip ${packageName}
    DEPENDS zorvy-updater zorvy-updater-cli ${ZORVY_LICENSE}
    COMMENT "Making the zip"
    VERBATIM)

add_custom_target(zorvy-windows-packages ALL DEPENDS ${ZORVY_INSTALLER} ${ZORVY_ZIP})
