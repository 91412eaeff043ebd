# Window tests. Those whose names end in WithWindowManager need openbox or a
# pointer of their own: they run again, alone, through
# tests/gui/with-window-manager on a display of their own. The ones on the
# shared display hold the "display" lock too, so that no window manager
# started there by another test moves their windows.
set(zorvyWindowManagerRunner ${CMAKE_CURRENT_SOURCE_DIR}/gui/with-window-manager)
# Where the main window's controls are, beside the programs that the window
# tests, the test machine and scripts/screenshots run.
zorvy_write_window_layout(${CMAKE_BINARY_DIR}/bin)

foreach(unit MainUITest HelpWindowTest HoverTooltipsTest)
    set_tests_properties(${unit} PROPERTIES
        ENVIRONMENT "GTEST_FILTER=-*WithWindowManager.*"
        RESOURCE_LOCK display)

    add_test(NAME ${unit}WithWindowManager
        COMMAND ${zorvyWindowManagerRunner} $<TARGET_FILE:${unit}> --gtest_filter=*WithWindowManager.*)
    set_tests_properties(${unit}WithWindowManager PROPERTIES
        RESOURCE_LOCK display
        TIMEOUT 300)
endforeach()

# The demo program driven by real X input under openbox. The demo runs as a
# single instance, so these never run beside another copy of it
# ("program-instance"). A whole update takes its real time: the two complete
# runs are "realtime"; closing during an update is short and runs in every
# build, so that the sanitizers see the shutdown too.
set(zorvyDemoTests ${CMAKE_CURRENT_SOURCE_DIR}/gui)
add_test(NAME InteractiveUpdate
    COMMAND ${zorvyWindowManagerRunner} ${zorvyDemoTests}/interactive-update.sh $<TARGET_FILE:zorvy-updater-demo> boot 0 disabled)
add_test(NAME InteractiveUpdateFailure
    COMMAND ${zorvyWindowManagerRunner} ${zorvyDemoTests}/interactive-update.sh $<TARGET_FILE:zorvy-updater-demo> never-returns 255 disabled)
# Closing ends the program (its window goes last) within the 200 ms pause at
# shutdown plus 500 ms, in every build. A sanitizer build adds its own work
# at exit (the leak check), which is not the program's: there the process
# gets three seconds.
set(zorvyCloseLimitMs 700)
if(WITH_ASAN_UBSAN OR WITH_TSAN)
    set(zorvyExitLimitMs 3000)
else()
    set(zorvyExitLimitMs ${zorvyCloseLimitMs})
endif()
add_test(NAME CloseDuringUpdate
    COMMAND ${zorvyWindowManagerRunner} ${zorvyDemoTests}/close-during-update.sh $<TARGET_FILE:zorvy-updater-demo> ${zorvyCloseLimitMs} ${zorvyExitLimitMs})
set_tests_properties(InteractiveUpdate InteractiveUpdateFailure CloseDuringUpdate PROPERTIES
    RESOURCE_LOCK "display;program-instance"
    TIMEOUT 600)
set_tests_properties(InteractiveUpdate InteractiveUpdateFailure PROPERTIES LABELS realtime)
