# The program over a real ALSA sequencer, in a test machine that qemu boots
# from the installed Debian kernel. scripts/vm-test builds what it needs and
# runs every case inside one machine.

add_executable(zorvy-midi-ports ${CMAKE_CURRENT_SOURCE_DIR}/vm/ListMidiPorts.cpp)
target_link_libraries(zorvy-midi-ports PRIVATE juce_modules zorvy_warnings)
