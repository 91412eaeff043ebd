# The firmware image that the program carries.
#
# By default the build makes a stand-in release: the tool zorvy-firmware-standin
# writes a deterministic firmware binary, zorvy-image packs it into a SysEx
# image. Whatever image is configured is then checked with zorvy-image (a
# malformed image fails the build) and compiled into zorvy_core as a constant
# array. A release from the pedal's makers is built with
#   -DZORVY_FIRMWARE_IMAGE=/path/to/release.syx
#   -DZORVY_FIRMWARE_PRODUCT_NAME=... -DZORVY_FIRMWARE_VERSION=... -DZORVY_FIRMWARE_SVN_NUMBER=...

# The tools, plain C++.
add_library(zorvy_image_format STATIC
    ${PROJECT_SOURCE_DIR}/tools/BinaryFile.cpp
    ${PROJECT_SOURCE_DIR}/tools/ImageCommands.cpp
    ${PROJECT_SOURCE_DIR}/tools/ImageFormat.cpp
    ${PROJECT_SOURCE_DIR}/tools/StandinFirmware.cpp)
target_include_directories(zorvy_image_format PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zorvy_image_format PUBLIC zorvy_protocol PRIVATE zorvy_warnings)

# A cross build cannot run what it compiles: it takes the two tools from a
# build for the host (scripts/build windows makes them in build/).
if(CMAKE_CROSSCOMPILING)
    set(ZORVY_HOST_TOOLS_DIR "" CACHE PATH "Folder of the host's zorvy-image and zorvy-firmware-standin")
    foreach(tool zorvy-image zorvy-firmware-standin)
        if(NOT EXISTS "${ZORVY_HOST_TOOLS_DIR}/${tool}")
            message(FATAL_ERROR "A cross build needs the host's ${tool}: set ZORVY_HOST_TOOLS_DIR")
        endif()
        add_executable(${tool} IMPORTED)
        set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${ZORVY_HOST_TOOLS_DIR}/${tool})
    endforeach()
else()
    add_executable(zorvy-image ${PROJECT_SOURCE_DIR}/tools/ImageToolMain.cpp)
    target_link_libraries(zorvy-image PRIVATE zorvy_image_format zorvy_warnings)

    add_executable(zorvy-firmware-standin ${PROJECT_SOURCE_DIR}/tools/FirmwareStandinMain.cpp)
    target_link_libraries(zorvy-firmware-standin PRIVATE zorvy_image_format zorvy_warnings)
endif()

# Where the stand-in release is made.
set(ZORVY_STANDIN_FIRMWARE ${CMAKE_BINARY_DIR}/firmware/zorvy-standin.bin)
set(ZORVY_STANDIN_IMAGE ${CMAKE_BINARY_DIR}/firmware/zorvy-standin.syx)

set(ZORVY_FIRMWARE_IMAGE "${ZORVY_STANDIN_IMAGE}" CACHE FILEPATH
    "SysEx firmware image compiled into the program; the default is the stand-in that the build makes")
set(ZORVY_FIRMWARE_PRODUCT_NAME "Zorvy" CACHE STRING "Product name of the firmware image")
set(ZORVY_FIRMWARE_VERSION "1.2.00" CACHE STRING "Version text of the firmware image")
set(ZORVY_FIRMWARE_SVN_NUMBER "1162" CACHE STRING "SVN number (firmware revision) of the firmware image")

if(NOT ZORVY_FIRMWARE_SVN_NUMBER MATCHES "^-?[0-9]+$" OR ZORVY_FIRMWARE_SVN_NUMBER GREATER 2147483647
   OR ZORVY_FIRMWARE_SVN_NUMBER LESS -2147483648)
    message(FATAL_ERROR "ZORVY_FIRMWARE_SVN_NUMBER must be a 32-bit signed decimal number, not '${ZORVY_FIRMWARE_SVN_NUMBER}'")
endif()

set(storedImageDir ${CMAKE_BINARY_DIR}/generated/model)
set(storedImageData ${storedImageDir}/StoredImageData.cpp)
set(storedImageInfo ${storedImageDir}/StoredImageInfo.cpp)

if(ZORVY_FIRMWARE_IMAGE STREQUAL ZORVY_STANDIN_IMAGE)
    set(ZORVY_FIRMWARE_IS_STANDIN ON)
    # The stand-in carries the image's SVN number and version text, so that a
    # pedal flashed with it reports the number that the image announces.
    string(LENGTH "${ZORVY_FIRMWARE_VERSION}" versionLength)
    if(versionLength GREATER 16)
        message(FATAL_ERROR "ZORVY_FIRMWARE_VERSION '${ZORVY_FIRMWARE_VERSION}' is longer than the stand-in's 16 bytes of version text")
    endif()
    set(standinValues --svn ${ZORVY_FIRMWARE_SVN_NUMBER} --version-text ${ZORVY_FIRMWARE_VERSION})
    # Changes when the SVN number or the version text do.
    set(standinValuesFile ${storedImageInfo})
else()
    set(ZORVY_FIRMWARE_IS_STANDIN OFF)
    if(NOT EXISTS "${ZORVY_FIRMWARE_IMAGE}")
        message(FATAL_ERROR "ZORVY_FIRMWARE_IMAGE names ${ZORVY_FIRMWARE_IMAGE}, which does not exist")
    endif()
    set(standinValues)
    set(standinValuesFile)
endif()

# The stand-in release is made in every build: the tests and the virtual
# pedal use it whatever image the program carries.
add_custom_command(
    OUTPUT ${ZORVY_STANDIN_FIRMWARE} ${ZORVY_STANDIN_IMAGE}
    COMMAND zorvy-firmware-standin ${standinValues} ${ZORVY_STANDIN_FIRMWARE}
    COMMAND zorvy-image pack ${ZORVY_STANDIN_FIRMWARE} ${ZORVY_STANDIN_IMAGE}
    DEPENDS zorvy-firmware-standin zorvy-image ${standinValuesFile}
    COMMENT "Making the stand-in firmware release"
    VERBATIM)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/firmware)
add_custom_target(zorvy_standin_firmware ALL DEPENDS ${ZORVY_STANDIN_FIRMWARE} ${ZORVY_STANDIN_IMAGE})
# Made before zorvy_core, whose image may be the stand-in, so that the two
# targets never make it at the same time.
add_dependencies(zorvy_core zorvy_standin_firmware)

add_custom_command(
    OUTPUT ${storedImageData}
    COMMAND zorvy-image check ${ZORVY_FIRMWARE_IMAGE}
    COMMAND ${CMAKE_COMMAND} -DIMAGE=${ZORVY_FIRMWARE_IMAGE} -DOUTPUT=${storedImageData}
            -P ${CMAKE_CURRENT_LIST_DIR}/FirmwareEmbed.cmake
    DEPENDS ${ZORVY_FIRMWARE_IMAGE} zorvy-image ${CMAKE_CURRENT_LIST_DIR}/FirmwareEmbed.cmake
    COMMENT "Checking the firmware image and compiling it in"
    VERBATIM)

# The three values, as C string literals (UTF-8) and a number.
function(zorvy_c_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()
zorvy_c_string(productNameLiteral "${ZORVY_FIRMWARE_PRODUCT_NAME}")
zorvy_c_string(versionLiteral "${ZORVY_FIRMWARE_VERSION}")
if(ZORVY_FIRMWARE_IS_STANDIN)
    set(standinLiteral true)
else()
    set(standinLiteral false)
endif()

file(CONFIGURE OUTPUT ${storedImageInfo} @ONLY CONTENT
"// Generated by the build from the ZORVY_FIRMWARE_* settings; do not edit.
#include \"model/StoredImage.h\"

namespace model::stored_image
{
const char* const productName = @productNameLiteral@;
const char* const version = @versionLiteral@;
const juce::int32 svnNumber = @ZORVY_FIRMWARE_SVN_NUMBER@;
const bool isStandIn = @standinLiteral@;
} // namespace model::stored_image
")

target_sources(zorvy_core PRIVATE ${storedImageData} ${storedImageInfo})
