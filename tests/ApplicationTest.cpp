/*
 * Checks that Application::isAutomaticRun accepts only the whole parameter --autoupdate, in any
 * letter case, and rejects extra spaces, one dash, a second option or a hyphenated spelling.
 */
#include "app/Application.h"

#include <gtest/gtest.h>

TEST (Application, AutomaticRunOnlyForTheWholeParameterIgnoringCase)
{
    const struct
    {
        const char* parameters;
        bool automatic;
    } cases[] = {
        { "--autoupdate", true },
        { "--AUTOUPDATE", true },
        { "--AutoUpdate", true },
        { "", false },
        { "-autoupdate", false },
        { "--autoupdate ", false },
        { " --autoupdate", false },
        { "--autoupdate --verbose", false },
        { "--auto-update", false },
    };

    // The quotes in the failure message make a leading or trailing space visible.
    for (const auto& c : cases)
        EXPECT_EQ (Application::isAutomaticRun (c.parameters), c.automatic) << '"' << c.parameters << '"';
}
