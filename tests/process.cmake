# The programs as processes. Only one copy of a program may run at a time, so
# these never run side by side ("program-instance" lock).
set(processTests ${CMAKE_CURRENT_SOURCE_DIR}/process)

add_test(NAME CommandLine COMMAND ${processTests}/command-line.sh $<TARGET_FILE:zorvy-updater> ${ZORVY_FIRMWARE_IS_STANDIN})
add_test(NAME SingleInstance COMMAND ${processTests}/single-instance.sh $<TARGET_FILE:zorvy-updater> $<TARGET_FILE:zorvy-updater-demo>)
add_test(NAME DemoAutoupdate COMMAND ${processTests}/demo-autoupdate.sh $<TARGET_FILE:zorvy-updater-demo>)
add_test(NAME ExitCodeTable COMMAND ${processTests}/exit-codes.sh $<TARGET_FILE:zorvy-updater>
    ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/resources/zorvy-updater.1.in)
add_test(NAME JsonEvents COMMAND ${processTests}/json-events.sh $<TARGET_FILE:zorvy-updater-demo>
    ${CMAKE_CURRENT_SOURCE_DIR}/support/json-events.py)

set_tests_properties(CommandLine SingleInstance DemoAutoupdate ExitCodeTable JsonEvents PROPERTIES
    RESOURCE_LOCK program-instance
    TIMEOUT 300)
set_tests_properties(DemoAutoupdate JsonEvents PROPERTIES LABELS realtime)
