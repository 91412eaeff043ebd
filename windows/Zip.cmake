# Makes the Windows zip the same, bit for bit, from the same files: the files
# go in in the order given, under one folder, with the time of
# SOURCE_DATE_EPOCH (the commit's, from scripts/build) when it is set.
# Run by the build and by scripts/release, which packs signed programs:
#   cmake -DZIP=out.zip -DFOLDER=name "-DFILES=a.exe;b.exe" -DLICENSE=LICENSE -P Zip.cmake
foreach(variable ZIP FOLDER FILES LICENSE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "Zip.cmake needs -D${variable}=...")
    endif()
endforeach()

get_filename_component(zipDir ${ZIP} DIRECTORY)
set(stage ${zipDir}/${FOLDER}.zip-stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/${FOLDER})
set(members)
foreach(file ${FILES})
    get_filename_component(name ${file} NAME)
    file(COPY_FILE ${file} ${stage}/${FOLDER}/${name})
    list(APPEND members ${FOLDER}/${name})
endforeach()
file(COPY_FILE ${LICENSE} ${stage}/${FOLDER}/LICENSE.txt)
list(APPEND members ${FOLDER}/LICENSE.txt)

# zip -X leaves out the extra fields that would carry the files' access and
# change times; -D the folder entry. Times are written in UTC.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${members} WORKING_DIRECTORY ${stage})
endif()
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -q -X -D ${ZIP} ${members}
    WORKING_DIRECTORY ${stage}
    RESULT_VARIABLE result)
file(REMOVE_RECURSE ${stage})
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Making ${ZIP} failed")
endif()
