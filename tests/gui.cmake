# Window tests. Those whose names end in WithWindowManager need openbox: they
# run again, alone, through tests/gui/with-window-manager on a display of
# their own. The ones on the shared display hold the "display" lock too, so
# that no window manager started there by another test moves their windows.
set(zorvyWindowManagerRunner ${CMAKE_CURRENT_SOURCE_DIR}/gui/with-window-manager)

foreach(unit MainUITest HelpWindowTest)
    set_tests_properties(${unit} PROPERTIES
        ENVIRONMENT "GTEST_FILTER=-*WithWindowManager.*"
        RESOURCE_LOCK display)

    add_test(NAME ${unit}WithWindowManager
        COMMAND ${zorvyWindowManagerRunner} $<TARGET_FILE:${unit}> --gtest_filter=*WithWindowManager.*)
    set_tests_properties(${unit}WithWindowManager PROPERTIES
        RESOURCE_LOCK display
        TIMEOUT 300)
endforeach()
