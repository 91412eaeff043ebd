# The web page (web/): its modules on a fake MIDI system and fake time in
# Node's test runner, and the page in Debian's Chromium and Firefox ESR here,
# and in Chromium over the real ALSA sequencer in the test machine. They test
# what scripts/build web made in build/web/.
if(NOT WITH_ASAN_UBSAN AND NOT WITH_TSAN AND NOT CMAKE_CROSSCOMPILING)
    set(webDir ${CMAKE_BINARY_DIR}/web)

    add_test(NAME WebPageTest COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-test)
    set_tests_properties(WebPageTest PROPERTIES
        ENVIRONMENT "ZORVY_WEB_DIR=${webDir}"
        LABELS "web")

    add_test(NAME BrowserPageTest
        COMMAND node ${PROJECT_SOURCE_DIR}/tests/browser/page-without-pedal.mjs ${webDir} ${CMAKE_BINARY_DIR}/screenshots chromium)
    add_test(NAME FirefoxPageTest
        COMMAND node ${PROJECT_SOURCE_DIR}/tests/browser/page-without-pedal.mjs ${webDir} ${CMAKE_BINARY_DIR}/screenshots firefox)
    set_tests_properties(BrowserPageTest FirefoxPageTest PROPERTIES
        LABELS "web"
        TIMEOUT 600)

    # As VmTest: alone, since software emulation needs the machine's cores.
    add_test(NAME BrowserVmTest COMMAND ${PROJECT_SOURCE_DIR}/scripts/vm-test --no-build --browser)
    set_tests_properties(BrowserVmTest PROPERTIES
        ENVIRONMENT "ZORVY_BUILD_DIR=${CMAKE_BINARY_DIR}"
        LABELS "web;vm;realtime"
        RUN_SERIAL TRUE
        RESOURCE_LOCK display
        TIMEOUT 2000)
endif()
