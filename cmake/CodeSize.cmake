# Linux release builds are built for size. The JUCE modules hold far more than
# the program uses, and on Linux the program's code is most of the memory it
# holds: it spends its time waiting on the pedal and painting a small window.
# The sanitizer builds keep their instrumented layout as it is, and the
# Windows build its default optimisation.
if(NOT WIN32 AND NOT WITH_ASAN_UBSAN AND NOT WITH_TSAN)
    # Optimised for size rather than speed: the code goes from 2.1 to 1.5 MB
    # and the peak memory down by half a MiB.
    foreach(language C CXX)
        set(CMAKE_${language}_FLAGS_RELEASE "-Os -DNDEBUG")
    endforeach()

    # Every function and object in a section of its own, so that the linker
    # drops what nothing calls; unused code that shares pages with used code
    # would stay resident. This halves the program's code and lowers its
    # peak memory by almost 2 MiB.
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(-Wl,--gc-sections)

    # The C++ runtime linked in, not shared: only what the program calls is
    # kept, where the shared library's pages are mapped nearly whole.
    add_link_options(-static-libstdc++ -static-libgcc)
endif()
