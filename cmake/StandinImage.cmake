# Whether a firmware image is the stand-in, by its content: zorvy-image check
# compares its firmware with the stand-in made for the SVN number and version
# text in its header. A copy of the stand-in under another name is still the
# stand-in; a release from the pedal's makers never is.

function(zorvy_image_tool_build_step)
    execute_process(COMMAND ${CMAKE_COMMAND} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Building zorvy-image to check the firmware image failed:\n${log}")
    endif()
endfunction()

# zorvy-image for this machine, at configure time: a cross build has the
# host's; a native build makes one in a small build of its own, since none of
# its targets can be built yet.
function(zorvy_configure_time_image_tool out)
    if(CMAKE_CROSSCOMPILING)
        get_target_property(tool zorvy-image IMPORTED_LOCATION)
        set(${out} ${tool} PARENT_SCOPE)
        return()
    endif()

    set(toolBuild ${CMAKE_BINARY_DIR}/image-tool)
    zorvy_image_tool_build_step(-S ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ImageTool -B ${toolBuild} -G ${CMAKE_GENERATOR}
                                -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
    zorvy_image_tool_build_step(--build ${toolBuild})
    set(${out} ${toolBuild}/zorvy-image PARENT_SCOPE)
endfunction()

# Sets `out` to ON when `image` is the stand-in, OFF when it is not; a
# malformed image stops the configure step with zorvy-image's report.
function(zorvy_image_is_standin out image)
    zorvy_configure_time_image_tool(tool)
    execute_process(COMMAND ${tool} check ${image} RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The firmware image is not valid:\n${error}")
    elseif(report MATCHES "\n  stand-in firmware: yes")
        message(STATUS "The firmware image ${image} is the stand-in: the program says so, and installs only as a test build")
        set(${out} ON PARENT_SCOPE)
    elseif(report MATCHES "\n  stand-in firmware: no\n")
        set(${out} OFF PARENT_SCOPE)
    else()
        message(FATAL_ERROR "${tool} does not say whether ${image} is the stand-in:\n${report}")
    endif()
endfunction()
