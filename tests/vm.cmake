# The program over a real ALSA sequencer, in a test machine that qemu boots
# from the installed Debian kernel (scripts/vm-test, tests/vm/).

# The test machine also runs zorvy-midi-ports (tools/), which lists the ports.

# Times the program's own search for the pedal over the machine's ports.
add_executable(zorvy-time-search ${CMAKE_CURRENT_SOURCE_DIR}/vm/TimeSearch.cpp)
target_link_libraries(zorvy-time-search PRIVATE zorvy_midi zorvy_warnings)

# Release build only: the sanitizers slow the programs down beyond what the
# emulated machine can carry within the protocol's timings. It runs alone,
# since software emulation needs the machine's cores for its own timing, and
# never skips: a machine that cannot boot is a failure.
if(NOT WITH_ASAN_UBSAN AND NOT WITH_TSAN)
    add_test(NAME VmTest COMMAND ${PROJECT_SOURCE_DIR}/scripts/vm-test --no-build)
    set_tests_properties(VmTest PROPERTIES
        ENVIRONMENT "ZORVY_BUILD_DIR=${CMAKE_BINARY_DIR}"
        LABELS "vm;realtime"
        RUN_SERIAL TRUE
        RESOURCE_LOCK display
        # The machine's boot and its own run deadline (tests/vm/run-in-vm).
        TIMEOUT 1100)
endif()
