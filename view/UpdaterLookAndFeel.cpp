#include "view/UpdaterLookAndFeel.h"

#include "view/EmbeddedFonts.h"
#include "view/WineRepaintPump.h"

#include <cmath>

namespace view
{
namespace
{
// The largest value that V3 still draws as a bar rather than as stripes; at
// the bar's pixel size it fills the bar completely.
const double fullBarProgress = std::nextafter (1.0, 0.0);
const juce::String fullBarText ("100%");

juce::Typeface::Ptr typefaceFrom (const juce::uint8* data, juce::int64 size)
{
    return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
}
} // namespace

UpdaterLookAndFeel::UpdaterLookAndFeel()
    : sans (typefaceFrom (embedded_fonts::sans, embedded_fonts::sansSize)),
      sansBold (typefaceFrom (embedded_fonts::sansBold, embedded_fonts::sansBoldSize))
{
}

juce::Typeface::Ptr UpdaterLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (font.getTypefaceName() != juce::Font::getDefaultSansSerifFontName())
        return LookAndFeel_V3::getTypefaceForFont (font);

    return font.isBold() ? sansBold : sans;
}

void UpdaterLookAndFeel::drawProgressBar (juce::Graphics& g,
                                          juce::ProgressBar& bar,
                                          int width,
                                          int height,
                                          double progress,
                                          const juce::String& textToShow)
{
    if (progress < 1.0)
    {
        LookAndFeel_V3::drawProgressBar (g, bar, width, height, progress, textToShow);
        return;
    }

    // The bar offers no percentage text above 1.0; a text of its own is kept.
    const auto text = textToShow.isNotEmpty() ? textToShow : fullBarText;
    LookAndFeel_V3::drawProgressBar (g, bar, width, height, fullBarProgress, text);
}

std::unique_ptr<juce::DropShadower> UpdaterLookAndFeel::createDropShadowerForComponent (juce::Component& component)
{
    if (WineRepaintPump::runsUnderWine())
        return nullptr;

    return LookAndFeel_V3::createDropShadowerForComponent (component);
}
} // namespace view
