# Sanitizers apply to everything, JUCE included, so that its frames are
# instrumented too and reports point at real lines.
if(WITH_ASAN_UBSAN AND WITH_TSAN)
    message(FATAL_ERROR "AddressSanitizer and ThreadSanitizer cannot be combined; use two build folders")
endif()

# The fuzz build instruments everything for libFuzzer's coverage feedback;
# only the fuzz targets link libFuzzer's main (tests/fuzz.cmake).
if(WITH_FUZZING)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR WITH_TSAN)
        message(FATAL_ERROR "WITH_FUZZING needs clang and cannot be combined with ThreadSanitizer")
    endif()
    set(WITH_ASAN_UBSAN ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(WITH_ASAN_UBSAN)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(WITH_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# JUCE opens the X libraries with dlopen and closes them at shutdown. Once
# they are unloaded, LeakSanitizer no longer sees the memory that their own
# globals still point to and reports it as leaked, without a symbol to
# suppress. Linking them keeps them loaded, so what they hold stays reachable.
if(WITH_ASAN_UBSAN)
    link_libraries(-Wl,--no-as-needed -l:libX11.so.6 -l:libXext.so.6 -l:libXcursor.so.1
                   -l:libXinerama.so.1 -l:libXrandr.so.2 -Wl,--as-needed)
endif()
