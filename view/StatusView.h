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
    // The user chose another pedal: a verdict shown was about the pedal
    // before it, and gives way to what the chosen one is.
    void leaveVerdictToNextPedal();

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

private:
    void tellModeOf (const juce::String& deviceName);

    // What the status line holds, which decides whether a pedal found may
    // say its mode there.
    enum class StatusLine
    {
        // Empty, or a notice: a pedal in normal mode says so over it, one in
        // boot mode leaves it.
        notice,
        // Only about a pedal shown before: the next pedal found replaces it.
        leftToNextPedal,
        // The time left or the verdict of an update: the pedal that comes
        // back from its restart is in normal mode as it should be, and the
        // verdict stays until the user starts something new.
        heldByUpdate
    };

    StatusLine statusLine = StatusLine::notice;
};
} // namespace view
