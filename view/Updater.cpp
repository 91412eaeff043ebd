#include "view/Updater.h"

#include "core/Texts.h"
#include "message/Messages.h"
#include "view/StatusLines.h"
#include "view/WindowLayout.h"

namespace view
{
namespace
{
// The help text tells the user to press the update button "when it turns
// green". Light enough for the black text on it.
const juce::Colour readyButtonColour (0xff5ccc5c);
// Still easy to read on the window's background, and lighter than any
// verdict or notice.
const juce::Colour underWayColour (0xff5f6b70);
} // namespace

Updater::Updater (controller::ControllerIF* controllerToUse)
        : StatusView (controllerToUse)
{
    // Before any control exists, so that every one of them, and every window
    // already on the desktop, is drawn in this look.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    makeControls();
}

Updater::~Updater() = default;

// The order of creation is the order of the children: the help button,
// added after the product line, lies above it where the two overlap.
void Updater::makeControls()
{
    updateButton = std::make_unique<juce::TextButton> (core::Texts::updateButton(), core::Texts::updateButtonTip());
    addAndMakeVisible (*updateButton);
    updateButton->addListener (this);
    updateButton->setConnectedEdges (juce::Button::ConnectedOnLeft);
    // The search for the pedal runs while the window is first drawn; until
    // its answer there is nothing to update.
    enableUpdateButton (false);

    infoLabel = std::make_unique<juce::Label> (juce::String(), core::Texts::productLineBeforeInfo());
    addAndMakeVisible (*infoLabel);

    progressBar = std::make_unique<SettlingProgressBar>();
    addAndMakeVisible (*progressBar);
    progressBar->setColour (juce::ProgressBar::backgroundColourId, juce::Colours::white);

    // Attaching adds the caption to the bar's parent and keeps it above the bar.
    progressLabel = std::make_unique<juce::Label> (juce::String(), core::Texts::progressCaption());
    progressLabel->attachToComponent (progressBar.get(), false);

    helpButton = std::make_unique<juce::TextButton> (core::Texts::helpButton(), core::Texts::helpButtonTip());
    addAndMakeVisible (*helpButton);
    helpButton->addListener (this);

    deviceLabel = std::make_unique<juce::Label>();
    addAndMakeVisible (*deviceLabel);
    deviceLabel->setText (StatusLines::deviceSearching(), juce::dontSendNotification);

    statusLabel = std::make_unique<juce::Label>();
    addAndMakeVisible (*statusLabel);

    deviceChoice = std::make_unique<juce::ComboBox> ("pedal");
    addChildComponent (*deviceChoice);
    deviceChoice->setTooltip ("choose the pedal to update");
    deviceChoice->onChange = [this] { deviceChosen(); };
}

void Updater::resized()
{
    const WindowLayout layout (getWidth());

    infoLabel->setBounds (layout.productLine);
    helpButton->setBounds (layout.helpButton);
    deviceLabel->setBounds (layout.deviceLine);
    deviceChoice->setBounds (layout.deviceChoice);
    statusLabel->setBounds (layout.statusLine);
    updateButton->setBounds (layout.updateButton);
    progressBar->setBounds (layout.progressBar);
}

void Updater::buttonClicked (juce::Button* button)
{
    if (button == updateButton.get())
    {
        // The Controller disables the button. The pedal being updated stays
        // the chosen one until the verdict.
        progressBar->setProgress (0.0);
        deviceChoice->setEnabled (false);
        controller->post<message::UpdateRequest>();
    }
    else if (button == helpButton.get())
    {
        controller->post<message::HelpRequest>();
    }
}

void Updater::showProductInfo (const juce::String& text)
{
    infoLabel->setText (text, juce::dontSendNotification);
}

void Updater::showDeviceNotFound()
{
    shownDevice.clear();
    showDeviceLine();
}

void Updater::showDeviceList (const juce::StringArray& names)
{
    deviceNames = names;
    deviceChoice->clear (juce::dontSendNotification);
    for (int i = 0; i < deviceNames.size(); ++i)
        deviceChoice->addItem (StatusLines::deviceChoice (deviceNames[i]), i + 1);

    // The DeviceFound of the same search follows; until the first one, the
    // line goes on saying that the search runs.
    if (shownDevice.isNotEmpty())
        showDeviceLine();
}

void Updater::showUpdateEnded()
{
    deviceChoice->setEnabled (true);
}

// A single pedal is shown by name, as a line of text; several as a choice
// with the one the link took selected.
void Updater::showDeviceLine()
{
    const auto shownIndex = deviceNames.indexOf (shownDevice);
    const bool offerChoice = deviceNames.size() > 1 && shownIndex >= 0;

    deviceChoice->setVisible (offerChoice);
    if (offerChoice)
    {
        deviceChoice->setSelectedId (shownIndex + 1, juce::dontSendNotification);
        deviceLabel->setText (StatusLines::deviceChoiceCaption(), juce::dontSendNotification);
    }
    else
    {
        deviceLabel->setText (shownDevice.isEmpty() ? StatusLines::deviceNotFound() : StatusLines::device (shownDevice),
                              juce::dontSendNotification);
    }
}

void Updater::deviceChosen()
{
    const auto chosen = deviceChoice->getSelectedItemIndex();
    if (juce::isPositiveAndBelow (chosen, deviceNames.size()) && deviceNames[chosen] != shownDevice)
    {
        leaveVerdictToNextPedal();
        controller->post<message::DeviceSelection> (deviceNames[chosen]);
    }
}

// Disabled, the button keeps the look-and-feel's own colour: a pale green
// would still read as "ready".
void Updater::enableUpdateButton (bool enabled)
{
    updateButton->setEnabled (enabled);

    if (enabled)
        updateButton->setColour (juce::TextButton::buttonColourId, readyButtonColour);
    else
        updateButton->removeColour (juce::TextButton::buttonColourId);
}

void Updater::showDevice (const juce::String& deviceName)
{
    shownDevice = deviceName;
    showDeviceLine();
}

void Updater::showStatus (const juce::String& text)
{
    statusLabel->removeColour (juce::Label::textColourId);
    statusLabel->setText (StatusLines::status (text), juce::dontSendNotification);
}

// Grey, so that the running update does not read as its verdict.
void Updater::showUpdateUnderWay (message::UpdateUnderWay::Part part, int secondsLeft)
{
    statusLabel->setColour (juce::Label::textColourId, underWayColour);
    statusLabel->setText (StatusLines::status (StatusLines::underWay (part, secondsLeft)), juce::dontSendNotification);
}

// The bar redraws itself whenever the value it shows changes. A step that
// moves neither its edge by a pixel nor its percentage would redraw it with
// nothing new to see, so it waits for the next one.
void Updater::showProgress (double newProgress)
{
    const auto progress = progressBar->getProgress();
    const auto width = static_cast<double> (progressBar->getWidth());
    const auto looksTheSame = [width] (double a, double b) {
        return juce::roundToInt (a * width) == juce::roundToInt (b * width)
               && static_cast<int> (a * 100.0) == static_cast<int> (b * 100.0);
    };

    if (! looksTheSame (newProgress, progress))
        progressBar->setProgress (newProgress);
}
} // namespace view
