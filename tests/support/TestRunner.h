#pragma once

namespace testing_support
{
// Runs every test of the executable, with JUCE started once around them, as
// an application would start it.
int runAllTests (int argc, char** argv);
} // namespace testing_support
