/*
 * Builds the compiled-in image: the base gets the stored product name and version, read as UTF-8,
 * and the SVN number, then setImage points it at the stored bytes.
 */
#include "model/FirmwareClass.h"

#include "model/StoredImage.h"

namespace model
{
FirmwareClass::FirmwareClass()
        : FirmwareBaseClass (juce::String::fromUTF8 (stored_image::productName),
                             juce::String::fromUTF8 (stored_image::version),
                             stored_image::svnNumber)
{
    setImage (stored_image::bytes, stored_image::size);
}

bool FirmwareClass::isStandIn() const
{
    return stored_image::isStandIn;
}
} // namespace model
