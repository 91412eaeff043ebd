/*
 * Shows the given text in a read-only, multi-line editor that always covers the component's whole
 * bounds.
 */
#include "view/HelpContent.h"

namespace view
{
HelpContent::HelpContent (const juce::String& text)
        : editor (std::make_unique<juce::TextEditor>())
{
    addAndMakeVisible (*editor);
    editor->setMultiLine (true);
    editor->setReadOnly (true);
    editor->setText (text, true);
}

HelpContent::~HelpContent() = default;

void HelpContent::resized()
{
    editor->setBounds (getLocalBounds());
}
} // namespace view
