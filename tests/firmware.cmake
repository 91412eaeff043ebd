# The firmware image's tests: the image-format library, the stored image, and
# the command-line tools zorvy-image and zorvy-firmware-standin.

target_link_libraries(ImageFormatTest PRIVATE zorvy_image_format)

# Values pinned for the stand-in hold only when the build carries it.
if(ZORVY_FIRMWARE_IS_STANDIN)
    set(firmwareIsStandin 1)
else()
    set(firmwareIsStandin 0)
endif()
target_compile_definitions(FirmwareImageTest PRIVATE
    ZORVY_FIRMWARE_IS_STANDIN=${firmwareIsStandin}
    ZORVY_STANDIN_FIRMWARE_FILE="${ZORVY_STANDIN_FIRMWARE}")
target_compile_definitions(ModelTest PRIVATE ZORVY_FIRMWARE_IS_STANDIN=${firmwareIsStandin})

# The tools' tests work on the build's stand-in files, which exist once
# the model layer has been built, so they run whatever image the program carries.
foreach(case help usage standin round-trip damaged)
    add_test(NAME firmware-tools.${case}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/firmware-tools.sh ${case}
                     $<TARGET_FILE:zorvy-image> $<TARGET_FILE:zorvy-firmware-standin>
                     ${ZORVY_STANDIN_FIRMWARE} ${ZORVY_STANDIN_IMAGE} ${CMAKE_CURRENT_BINARY_DIR}/firmware-tools/${case})
    set_tests_properties(firmware-tools.${case} PROPERTIES TIMEOUT 120)
endforeach()
