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
