# The stand-in firmware is filler that must never reach a real pedal by way of
# an installed program that looks like the real thing. Installing or
# packaging a build that carries it, on Linux or Windows, takes this option,
# and the packages then say in their versions and names that they are test
# builds.
option(ZORVY_PACKAGE_STANDIN
    "Allow installing and packaging a build that carries the stand-in firmware, as a test build" OFF)

set(ZORVY_PACKAGES_ALLOWED ON)
set(ZORVY_TEST_BUILD_MARK "")   # in versions and file names
set(ZORVY_TEST_BUILD_NOTE "")   # after the product's name
if(ZORVY_FIRMWARE_IS_STANDIN AND ZORVY_PACKAGE_STANDIN)
    set(ZORVY_TEST_BUILD_MARK test.standin)
    set(ZORVY_TEST_BUILD_NOTE " (test build, stand-in firmware)")
elseif(ZORVY_FIRMWARE_IS_STANDIN)
    set(ZORVY_PACKAGES_ALLOWED OFF)
endif()

set(ZORVY_PACKAGE_REFUSAL "This build carries the stand-in firmware for testing, not for a real pedal. Build with the pedal makers' image (ZORVY_FIRMWARE_IMAGE), or configure with -DZORVY_PACKAGE_STANDIN=ON to install or package it as a test build.")
