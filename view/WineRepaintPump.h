#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace view
{
// Under Wine, JUCE's Windows windows never repaint: JUCE holds repaints until
// the next vertical blank, which it waits for with IDXGIOutput::WaitForVBlank,
// and Wine only stubs that call. This pump paints whatever is pending in
// every window at the display's rate instead. It exists only under Wine,
// never on Windows itself, nor on other systems.
class WineRepaintPump : private juce::Timer
{
public:
    // Null unless the program runs under Wine.
    static std::unique_ptr<WineRepaintPump> startIfUnderWine();

    ~WineRepaintPump() override;

    // Wine's ntdll exports wine_get_version; Windows' does not.
    static bool runsUnderWine();

private:
    WineRepaintPump();

    void timerCallback() override;
};
} // namespace view
