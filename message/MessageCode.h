#pragma once

#include <juce_core/juce_core.h>

namespace message
{
// The wire-independent type code of every message. Codes 8, 9 and 18 are
// reserved and carried by no message.
enum class MessageCode : juce::int32
{
    helpRequest = 0,
    helpResponse = 1,
    closeRequest = 2,
    updateRequest = 3,
    productInfoRequest = 4,
    productInfoResponse = 5,
    updateButtonEnable = 6,
    updateButtonDisable = 7,
    textMessage = 10,
    nextPackageRequest = 11,
    nextPackageResponse = 12,
    progressUpdate = 13,
    modelIdRequest = 14,
    modelIdResponse = 15,
    svnUpdate = 16,
    svnNumberRequest = 17,
    deviceNotFound = 19,
    deviceFound = 20,
    updateStatus = 21,
    updateUnderWay = 22,
    deviceList = 23,
    deviceSelection = 24,
    closeConfirmationRequest = 25,
};

constexpr juce::int32 highestMessageCode = static_cast<juce::int32> (MessageCode::closeConfirmationRequest);
} // namespace message
