#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace view
{
// The help window's content: a read-only, multi-line text box filling it.
class HelpContent : public juce::Component
{
public:
    explicit HelpContent (const juce::String& text);
    ~HelpContent() override;

    void resized() override;

private:
    std::unique_ptr<juce::TextEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpContent)
};
} // namespace view
