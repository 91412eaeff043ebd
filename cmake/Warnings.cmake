# Warnings for the project's own code; -Werror in CI.
add_library(zorvy_warnings INTERFACE)
target_compile_options(zorvy_warnings INTERFACE -Wall -Wextra -Wdeprecated-declarations -Wshadow
    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)

# The tests fill juce::Array<juce::uint8> from lists of int literals, which
# JUCE's own templates then narrow, so the conversion warnings would land in
# JUCE's headers: they stay off for the targets made in tests/.
set(zorvyIsTestTarget "$<STREQUAL:$<TARGET_PROPERTY:SOURCE_DIR>,${PROJECT_SOURCE_DIR}/tests>")
target_compile_options(zorvy_warnings INTERFACE $<$<NOT:${zorvyIsTestTarget}>:-Wconversion -Wsign-conversion>)

if(WARNINGS_AS_ERRORS)
    target_compile_options(zorvy_warnings INTERFACE -Werror)
endif()
