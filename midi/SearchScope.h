#pragma once

#include <juce_core/juce_core.h>

namespace midi
{
// Which of the pedals that answer a search may become the link. Pedals are
// named as the search lists them: by their pair's name, and where several
// answer under one name, the second and later with " (2)", " (3)" added.
struct SearchScope
{
    // Only this pedal may become the link; empty: any.
    juce::String onlyDevice;
    // Becomes the link when it answers; otherwise the first that answers does.
    juce::String preferredDevice;
    // Never become the link, even when they answer: the pedals that were not
    // being updated, while the one that was comes back from its restart.
    juce::StringArray otherDevices;

    // Of the pedals that answered a search, those this scope offers to
    // choose from, the link having taken `linked` (empty: none).
    juce::StringArray choosable (const juce::StringArray& answering, const juce::String& linked) const
    {
        if (onlyDevice.isEmpty())
            return answering;

        return linked.isEmpty() ? juce::StringArray() : juce::StringArray (linked);
    }
};
} // namespace midi
