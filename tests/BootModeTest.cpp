/*
 * Checks core::isBootModeName: a port name means boot mode when it holds the letters boot together
 * in any letter case, even inside a longer word, and a name is read as UTF-8.
 */
#include "core/BootMode.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

TEST (BootMode, ThePortNameSaysBootInAnyCase)
{
    struct Case
    {
        const char* name;
        bool bootMode;
    };
    // Letters spaced apart or with umlauts do not make the word, and neither does an empty name.
    const Case cases[] = {
        { "Zorvy boot", true },
        { "Zorvy boot 2", true },
        { "ZORVY BOOT", true },
        { "Zorvy bOoT", true },
        { "Bootloader", true },
        { "Z\xc3\xb6rvy Boot", true }, // a UTF-8 o with umlaut before it
        { "Zorvy", false },
        { "Zorvy 2", false },
        { "Zorvy boo", false },
        { "Zorvy b o o t", false },
        { "Zorvy b\xc3\xb6\xc3\xb6t", false },
        { "", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (core::isBootModeName (c.name), c.bootMode) << c.name;
}

// The program's names are JUCE strings, handed over as UTF-8.
TEST (BootMode, ANameFromTheProgramIsReadAsUtf8)
{
    // Each name goes through juce::String and back to std::string, so the UTF-8 bytes before the
    // word must survive that round trip unchanged.
    EXPECT_TRUE (core::isBootModeName (juce::String (juce::CharPointer_UTF8 ("Z\xc3\xb6rvy BOOT")).toStdString()));
    EXPECT_FALSE (core::isBootModeName (juce::String (juce::CharPointer_UTF8 ("Z\xc3\xb6rvy")).toStdString()));
    EXPECT_FALSE (core::isBootModeName (juce::String().toStdString()));
}
