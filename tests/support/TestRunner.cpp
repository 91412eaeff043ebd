/*
 * Runs every Google Test case of the executable inside a global environment that creates JUCE's
 * GUI initialiser before the first test and destroys it after the last one.
 */
#include "support/TestRunner.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace testing_support
{
namespace
{
struct JuceEnvironment : ::testing::Environment
{
    void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce.reset(); }

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};
} // namespace

int runAllTests (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
} // namespace testing_support
