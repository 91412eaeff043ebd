#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testing_support
{
// The update panel's eight controls, found as a user meets them: by their
// place among the panel's children, which is the order in which the panel
// made them (first made lowest). A panel built in another order fails here.
struct UpdaterControls
{
    explicit UpdaterControls (juce::Component& panel)
            : updateButton (child<juce::TextButton> (panel, 0)),
              infoLabel (child<juce::Label> (panel, 1)),
              progressBar (child<juce::ProgressBar> (panel, 2)),
              progressLabel (child<juce::Label> (panel, 3)),
              helpButton (child<juce::TextButton> (panel, 4)),
              deviceLabel (child<juce::Label> (panel, 5)),
              statusLabel (child<juce::Label> (panel, 6)),
              deviceChoice (child<juce::ComboBox> (panel, 7))
    {
    }

    template <typename Control>
    static Control& child (juce::Component& panel, int index)
    {
        auto* control = dynamic_cast<Control*> (panel.getChildComponent (index));
        if (control == nullptr)
            throw std::logic_error ("the panel's child " + std::to_string (index) + " is not of the expected kind");
        return *control;
    }

    juce::TextButton& updateButton;
    juce::Label& infoLabel;
    juce::ProgressBar& progressBar;
    juce::Label& progressLabel;
    juce::TextButton& helpButton;
    juce::Label& deviceLabel;
    juce::Label& statusLabel;
    // Shown only while several pedals answer.
    juce::ComboBox& deviceChoice;
};
} // namespace testing_support
