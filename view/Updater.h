#pragma once

#include "view/SettlingProgressBar.h"
#include "view/StatusView.h"
#include "view/UpdaterLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace view
{
// The update panel, the whole content of the main window: the product line,
// the device and status lines, the progress bar with its caption, and the
// update and help buttons. It changes its controls by the messages that the
// main window passes on, and turns button clicks into messages to the
// Controller. While it exists its look-and-feel is the program's default.
class Updater : public juce::Component,
                public juce::Button::Listener,
                public StatusView
{
public:
    explicit Updater (controller::ControllerIF* controllerToUse);
    ~Updater() override;

    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    void makeControls();
    void showProductInfo (const juce::String& text) override;
    // The constructor sets the button with this class's own, on purpose.
    // cppcheck-suppress virtualCallInConstructor
    void enableUpdateButton (bool enabled) override;
    void showDevice (const juce::String& deviceName) override;
    void showDeviceNotFound() override;
    void showDeviceList (const juce::StringArray& deviceNames) override;
    void showUpdateEnded() override;
    void showDeviceLine();
    void deviceChosen();
    void showStatus (const juce::String& text) override;
    void showUpdateUnderWay (message::UpdateUnderWay::Part part, int secondsLeft) override;
    void showProgress (double newProgress) override;

    std::unique_ptr<juce::TextButton> updateButton;
    std::unique_ptr<SettlingProgressBar> progressBar;
    std::unique_ptr<juce::Label> progressLabel;
    std::unique_ptr<juce::TextButton> helpButton;
    std::unique_ptr<juce::Label> infoLabel;
    std::unique_ptr<juce::Label> statusLabel;
    std::unique_ptr<juce::Label> deviceLabel;
    // Shown in the device line in place of the name when several pedals
    // answered; lists them in the order of deviceNames.
    std::unique_ptr<juce::ComboBox> deviceChoice;
    juce::StringArray deviceNames;
    // The pedal the device line shows; empty while none is found.
    juce::String shownDevice;

    // Declared last so that it goes first: the default look-and-feel is held
    // by the framework only through a weak reference.
    UpdaterLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Updater)
};
} // namespace view
