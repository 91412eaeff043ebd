#pragma once

#include "message/UpdateUnderWay.h"
#include "view/ViewInterface.h"

namespace view
{
// What shows the state of the update, in the window's panel or in the lines
// of a run without one: turns the Controller's messages into what there is
// to show, and leaves the showing to the kind of view.
class StatusView : public ViewInterface
{
public:
    using ViewInterface::ViewInterface;

    void processMessage (const message::BaseMessage& message) override;

protected:
    virtual void showProductInfo (const juce::String& text) = 0;
    virtual void showStatus (const juce::String& text) = 0;
    virtual void showProgress (double progress) = 0;
    virtual void showDevice (const juce::String& deviceName) = 0;
    virtual void showDeviceNotFound() = 0;
    // Only a window offers a choice of pedals.
    virtual void showDeviceList (const juce::StringArray&) {}
    virtual void showUpdateEnded() {}
    virtual void showUpdateUnderWay (message::UpdateUnderWay::Part part, int secondsLeft) = 0;
    // Only a window has a button.
    virtual void enableUpdateButton (bool) {}
};
} // namespace view
