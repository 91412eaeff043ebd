#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace view
{
// LookAndFeel_V3 with the program's own typeface and one drawing changed:
// V3 draws a progress of 1.0 or more as moving "busy" stripes (and above 1.0
// without a percentage), so a finished update would look as if work went on
// after the verdict. Here such a bar is drawn full, with "100%".
class UpdaterLookAndFeel : public juce::LookAndFeel_V3
{
public:
    UpdaterLookAndFeel();

    // The default sans-serif font, regular or bold, is the typeface compiled
    // into the program; other fonts are the system's.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawProgressBar (juce::Graphics& g,
                          juce::ProgressBar& bar,
                          int width,
                          int height,
                          double progress,
                          const juce::String& textToShow) override;

    // None under Wine: there the shadow's four windows and the window
    // manager trade state requests without end (thousands a second with
    // openbox), until the manager is too busy to pass on a close request.
    std::unique_ptr<juce::DropShadower> createDropShadowerForComponent (juce::Component& component) override;

private:
    juce::Typeface::Ptr sans;
    juce::Typeface::Ptr sansBold;
};
} // namespace view
