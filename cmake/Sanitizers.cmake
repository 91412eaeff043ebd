# Sanitizers apply to everything, JUCE included, so that its frames are
# instrumented too and reports point at real lines.
if(WITH_ASAN_UBSAN AND WITH_TSAN)
    message(FATAL_ERROR "AddressSanitizer and ThreadSanitizer cannot be combined; use two build folders")
endif()

if(WITH_ASAN_UBSAN)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(WITH_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
