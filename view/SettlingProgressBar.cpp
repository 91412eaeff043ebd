#include "view/SettlingProgressBar.h"

namespace view
{
namespace
{
// Beyond the edge of the bar's fill, what its outline and smoothing touch.
constexpr int edgeMargin = 4;

bool isFraction (double value)
{
    return value >= 0.0 && value < 1.0;
}

int percentOf (double value)
{
    return juce::roundToInt (value * 100.0);
}
} // namespace

SettlingProgressBar::SettlingProgressBar()
        : juce::ProgressBar (target)
{
}

SettlingProgressBar::~SettlingProgressBar() = default;

// A move that JUCE's bar makes in one refresh is made at once: the next paint
// shows the same, and no timer wakes the program for it. An update's frames
// move the bar that little.
void SettlingProgressBar::setProgress (double newProgress)
{
    target = newProgress;
    moveTowardsTarget();
}

void SettlingProgressBar::moveTowardsTarget()
{
    if (needsEasing())
    {
        startEasing();
        return;
    }

    easing.stopTimer();
    if (shown != target)
        showValue (target);
}

bool SettlingProgressBar::needsEasing() const
{
    return shown < target && isFraction (shown) && isFraction (target) && target - shown > fractionPerMs * refreshMs;
}

// JUCE's bar starts its polling timer here; this one never needs it.
void SettlingProgressBar::visibilityChanged()
{
    if (isVisible())
        moveTowardsTarget();
    else
        easing.stopTimer();
}

void SettlingProgressBar::startEasing()
{
    if (! isVisible() || easing.isTimerRunning())
        return;

    lastStepMs = juce::Time::getMillisecondCounter();
    easing.startTimer (refreshMs);
}

// As JUCE's bar does: forwards at most fractionPerMs, backwards or to a whole
// bar at once.
void SettlingProgressBar::step()
{
    const auto now = juce::Time::getMillisecondCounter();
    const auto elapsedMs = static_cast<double> (now - lastStepMs);
    lastStepMs = now;

    const bool forwards = shown < target && isFraction (shown) && isFraction (target);
    showValue (forwards ? juce::jmin (shown + fractionPerMs * elapsedMs, target) : target);

    if (shown == target)
        easing.stopTimer();
}

void SettlingProgressBar::showValue (double value)
{
    const auto before = shown;
    shown = value;
    repaintChangeFrom (before);
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

// The fill looks the same in every column but at its end: while the
// percentage stays, only the strip that the end crossed is drawn again. (JUCE
// smooths the outline at the strip's first column one level of 255 apart
// from the bar drawn whole.)
void SettlingProgressBar::repaintChangeFrom (double before)
{
    if (percentOf (before) != percentOf (shown) || ! isFraction (before) || ! isFraction (shown))
    {
        repaint();
        return;
    }

    const auto width = static_cast<double> (getWidth());
    const auto from = juce::roundToInt (juce::jmin (before, shown) * width) - edgeMargin;
    const auto to = juce::roundToInt (juce::jmax (before, shown) * width) + edgeMargin;
    repaint (from, 0, to - from, getHeight());
}

void SettlingProgressBar::paint (juce::Graphics& g)
{
    juce::String text;
    if (shown >= 0.0 && shown <= 1.0)
        text << percentOf (shown) << '%';

    getLookAndFeel().drawProgressBar (g, *this, getWidth(), getHeight(), shown, text);
}
} // namespace view
