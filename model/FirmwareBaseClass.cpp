/*
 * Holds a firmware image's byte pointer and size, its product name, version and SVN number, and a
 * tag. The derived class points it at the bytes through setImage, and each getter returns what was
 * stored, without copying the bytes.
 */
#include "model/FirmwareBaseClass.h"

#include <limits>

namespace model
{
FirmwareBaseClass::FirmwareBaseClass (const juce::String& productNameIn, const juce::String& versionIn, juce::int32 svnNumberIn)
        : productName (productNameIn),
          version (versionIn),
          svnNumber (svnNumberIn)
{
}

FirmwareBaseClass::~FirmwareBaseClass() {}

void FirmwareBaseClass::setImage (const juce::uint8* dataIn, juce::int64 sizeIn)
{
    // The size is kept as int64 but getSize casts it to uint32, so this assertion keeps that cast
    // from losing bits. A null pointer is allowed only with size 0.
    jassert (sizeIn >= 0 && sizeIn <= std::numeric_limits<juce::uint32>::max());
    jassert (dataIn != nullptr || sizeIn == 0);
    data = dataIn;
    size = sizeIn;
}

const juce::uint8* FirmwareBaseClass::getData() const
{
    return data;
}

juce::uint32 FirmwareBaseClass::getSize() const
{
    return static_cast<juce::uint32> (size);
}

juce::String FirmwareBaseClass::getProductName() const
{
    return productName;
}

void FirmwareBaseClass::setProductName (const juce::String& newProductName)
{
    productName = newProductName;
}

juce::String FirmwareBaseClass::getVersion() const
{
    return version;
}

juce::int32 FirmwareBaseClass::getSVNNumber() const
{
    return svnNumber;
}

void FirmwareBaseClass::setTag (juce::int32 newTag)
{
    tag = newTag;
}

juce::int32 FirmwareBaseClass::getTag() const
{
    return tag;
}
bool FirmwareBaseClass::isStandIn() const
{
    return false;
}
} // namespace model
