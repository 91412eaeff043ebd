#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace view
{
namespace detail
{
// Holds the value that juce::ProgressBar binds to, so that it exists before
// the bar's constructor reads it.
struct ProgressValue
{
    double target = 0.0;
};
} // namespace detail

// A juce::ProgressBar that is given its value rather than polling it. JUCE's
// bar reads its value on a timer of its own, 33 times a second for as long as
// it is on screen, and redraws itself at every tick while the value is 1.0 or
// more (for the "busy" stripes, which the program's look never draws): an
// idle window woke the program that often, and one with a full bar repainted
// it that often. This bar eases towards a new value as JUCE's does (a move
// that JUCE's makes in one refresh, at once), and its timer runs only until
// it has got there. It always shows its percentage.
// Called on the message thread.
class SettlingProgressBar : private detail::ProgressValue,
                            public juce::ProgressBar
{
public:
    SettlingProgressBar();
    ~SettlingProgressBar() override;

    void setProgress (double newProgress);
    double getProgress() const noexcept { return target; }
    // True while the bar is still easing towards its value.
    bool isMoving() const noexcept { return easing.isTimerRunning(); }

    // The bar's speed and refresh, JUCE's own.
    static constexpr double fractionPerMs = 0.0008;
    static constexpr int refreshMs = 30;

private:
    void paint (juce::Graphics& g) override;
    void visibilityChanged() override;
    void moveTowardsTarget();
    bool needsEasing() const;
    void step();
    void showValue (double value);
    void repaintChangeFrom (double before);
    void startEasing();

    class Easing : public juce::Timer
    {
    public:
        explicit Easing (SettlingProgressBar& barToMove) : bar (barToMove) {}
        ~Easing() override { stopTimer(); }

    private:
        void timerCallback() override { bar.step(); }
        SettlingProgressBar& bar;
    };

    double shown = 0.0;
    juce::uint32 lastStepMs = 0;
    Easing easing { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettlingProgressBar)
};
} // namespace view
