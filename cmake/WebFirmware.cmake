# What the web page offers beside itself (scripts/build web): the program's
# firmware image as web/firmware.syx, and web/firmware.json with the values
# that the program shows, from the same ZORVY_FIRMWARE_* settings
# (Firmware.cmake). Not part of the default build.
set(ZORVY_WEB_DIR ${CMAKE_BINARY_DIR}/web)
set(webFirmwareImage ${ZORVY_WEB_DIR}/firmware.syx)
set(webFirmwareInfo ${ZORVY_WEB_DIR}/firmware.json)
set(generatedFirmwareInfo ${CMAKE_BINARY_DIR}/generated/web/firmware.json)

# Firmware.cmake's C literals of the values serve as JSON: a C string
# literal escapes backslashes and quotes as a JSON string does, and true and
# false are spelt alike. A JSON number has no leading zeros.
math(EXPR svnNumberJson "${ZORVY_FIRMWARE_SVN_NUMBER}")
file(CONFIGURE OUTPUT ${generatedFirmwareInfo} @ONLY CONTENT
"{
  \"productName\": @productNameLiteral@,
  \"version\": @versionLiteral@,
  \"svnNumber\": @svnNumberJson@,
  \"isStandIn\": @standinLiteral@
}
")

add_custom_command(
    OUTPUT ${webFirmwareImage} ${webFirmwareInfo}
    COMMAND zorvy-image check ${ZORVY_FIRMWARE_IMAGE}
    COMMAND ${CMAKE_COMMAND} -E copy ${ZORVY_FIRMWARE_IMAGE} ${webFirmwareImage}
    COMMAND ${CMAKE_COMMAND} -E copy ${generatedFirmwareInfo} ${webFirmwareInfo}
    DEPENDS ${ZORVY_FIRMWARE_IMAGE} ${generatedFirmwareInfo} zorvy-image
    COMMENT "Checking the firmware image and putting it beside the web page"
    VERBATIM)
add_custom_target(zorvy_web_firmware_info DEPENDS ${webFirmwareImage} ${webFirmwareInfo})
# The stand-in is made by its own target first, as for the model layer.
add_dependencies(zorvy_web_firmware_info zorvy_standin_firmware)
