# Warnings for the project's own code; -Werror in CI.
add_library(zorvy_warnings INTERFACE)
target_compile_options(zorvy_warnings INTERFACE -Wall -Wextra -Wdeprecated-declarations)
if(WARNINGS_AS_ERRORS)
    target_compile_options(zorvy_warnings INTERFACE -Werror)
endif()
