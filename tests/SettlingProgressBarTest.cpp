#include "support/MessageLoop.h"
#include "view/SettlingProgressBar.h"
#include "view/UpdaterLookAndFeel.h"

#include <gtest/gtest.h>

#include <cstdlib>

using testing_support::runUntil;

namespace
{
constexpr int barWidth = 528;
constexpr int barHeight = 30;
// One frame of the image's 371 moves the bar this far.
constexpr double frameStep = 1.0 / 371.0;

juce::String percentageOf (double progress)
{
    return juce::String (juce::roundToInt (progress * 100.0)) + "%";
}

int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}

// Whether no channel of any pixel differs by more than `levels` of 255.
bool withinLevels (const juce::Image& a, const juce::Image& b, int levels)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (channelDistance (a.getPixelAt (x, y), b.getPixelAt (x, y)) > levels)
                return false;
    return true;
}

// The bar in a panel that keeps its picture between paints, as a window
// does: a snapshot shows what the bar's own repaints have drawn.
struct BarFixture : ::testing::Test
{
    BarFixture()
    {
        panel.setLookAndFeel (&lookAndFeel);
        panel.addAndMakeVisible (bar);
        bar.setColour (juce::ProgressBar::backgroundColourId, juce::Colours::white);
        bar.setBounds (0, 0, barWidth, barHeight);
        bar.setBufferedToImage (true);
        panel.setBounds (bar.getBounds());
        panel.setVisible (true);
    }

    ~BarFixture() override { panel.setLookAndFeel (nullptr); }

    bool settlesAt (double progress)
    {
        bar.setProgress (progress);
        return runUntil ([this] { return ! bar.isMoving(); });
    }

    juce::Image shown() { return panel.createComponentSnapshot (panel.getLocalBounds()); }

    // The bar at `progress`, drawn whole at once.
    juce::Image drawnWhole (double progress)
    {
        juce::Image image (juce::Image::ARGB, barWidth, barHeight, true);
        juce::Graphics g (image);
        lookAndFeel.drawProgressBar (g, bar, barWidth, barHeight, progress, percentageOf (progress));
        return image;
    }

    view::UpdaterLookAndFeel lookAndFeel;
    juce::Component panel;
    view::SettlingProgressBar bar;
};
} // namespace

TEST_F (BarFixture, RunsNoTimerWhileItsValueStands)
{
    EXPECT_FALSE (bar.isMoving());

    bar.setProgress (0.0);
    EXPECT_FALSE (bar.isMoving());
}

// A frame's step is no more than JUCE's bar moves in one refresh: it is
// shown without a timer. A longer move is eased.
TEST_F (BarFixture, EasesOnlyMovesLongerThanOneRefresh)
{
    bar.setProgress (frameStep);
    EXPECT_FALSE (bar.isMoving());
    EXPECT_TRUE (withinLevels (shown(), drawnWhole (frameStep), 0));

    bar.setProgress (0.5);
    EXPECT_TRUE (bar.isMoving());
    EXPECT_FALSE (withinLevels (shown(), drawnWhole (0.5), 0));
}

TEST_F (BarFixture, SettlesAtEachValueAndThenStops)
{
    struct Case
    {
        const char* what;
        double progress;
    };
    const Case cases[] = {
        { "forwards, eased", 0.5 },
        { "a whole bar", 1.0 },
        { "backwards, at once", 0.2 },
        { "empty again", 0.0 },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (settlesAt (c.progress)) << c.what;
        EXPECT_EQ (bar.getProgress(), c.progress) << c.what;
        EXPECT_TRUE (withinLevels (shown(), drawnWhole (c.progress), 0)) << c.what;
    }
}

// The bar draws again only the strip its end crossed, unless the percentage
// changed: frame by frame it must look as a bar drawn whole. JUCE smooths the
// outline's first column inside a clip one level of 255 apart from the same
// column drawn whole, which no eye tells apart.
TEST_F (BarFixture, FrameByFrameLooksAsIfDrawnWhole)
{
    for (int frame = 1; frame <= 60; ++frame)
    {
        const auto progress = frame * frameStep;
        ASSERT_TRUE (settlesAt (progress)) << frame;
        ASSERT_TRUE (withinLevels (shown(), drawnWhole (progress), 1)) << frame;
    }
}
