# Two builds of one commit, in two folders at two times, give the same
# packages bit for bit: file names in the objects are written relative to the
# source and build folders, and the Windows linker leaves out its time stamp.
# The time that does go in (__DATE__, the packages' file times) comes from
# SOURCE_DATE_EPOCH, which scripts/build sets to the commit's time.
add_compile_options(
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
    -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
