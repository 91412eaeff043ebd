# The program is built as layers, one static library per folder, and a layer
# may include only the headers of the layers it links. Sources include
# headers as "<folder>/<Header>.h"; the project root is on no include path.
# Instead each library has an include root of its own in the build tree,
# which holds links to just the folders and headers it exposes, so a header
# of a layer that is not linked is not found and the include fails to build.

# Exposes folders or single headers (paths relative to the project root) to
# `target` through its include root, with `scope` PUBLIC, PRIVATE or INTERFACE.
function(zorvy_expose target scope)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    # Made afresh at each configure, so that nothing once exposed lingers.
    file(REMOVE_RECURSE ${root})
    foreach(path IN LISTS ARGN)
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
            message(FATAL_ERROR "${target} exposes ${path}, which does not exist")
        endif()
        get_filename_component(parent ${root}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()

# The layer of the current folder: a static library of the folder's sources
# (less the `EXCLUDE` ones) that exposes the folder and the `EXPOSE` headers
# of other folders that belong to it. Its arrows to the layers below are its
# own target_link_libraries.
function(zorvy_add_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "EXCLUDE;EXPOSE")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(excluded IN LISTS layer_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    add_library(${target} STATIC ${sources})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    zorvy_expose(${target} PUBLIC ${folder} ${layer_EXPOSE})
    target_link_libraries(${target} PRIVATE zorvy_warnings)
endfunction()
