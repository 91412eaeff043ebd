# Installing and packaging: cmake --install into a temporary prefix, and the
# Debian package that CPack makes, checked with lintian and apt. Only a
# release build is ever packaged, so the sanitizer builds skip these.
if(NOT (WITH_ASAN_UBSAN OR WITH_TSAN))
    add_test(NAME DesktopInstall COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-install ${CMAKE_BINARY_DIR})
    add_test(NAME DebianPackage COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-package ${CMAKE_BINARY_DIR} ${ZORVY_FIRMWARE_IS_STANDIN})
    add_test(NAME StandInPackaging
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-standin-packaging linux ${PROJECT_SOURCE_DIR}
                $<TARGET_FILE_DIR:zorvy-image> ${PROJECT_VERSION})
    set_tests_properties(DebianPackage StandInPackaging PROPERTIES TIMEOUT 600)
endif()
