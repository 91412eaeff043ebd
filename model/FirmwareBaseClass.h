#pragma once

#include <juce_core/juce_core.h>

namespace model
{
// A firmware image: a run of complete SysEx frames, read-only, and the three
// values that describe it. The derived class gives the values when it is
// constructed and points the base at the bytes, which must outlive it.
class FirmwareBaseClass
{
public:
    // Null for an empty image.
    virtual const juce::uint8* getData() const;
    virtual juce::uint32 getSize() const;
    virtual juce::String getProductName() const;
    virtual void setProductName (const juce::String& newProductName);
    virtual juce::String getVersion() const;
    virtual juce::int32 getSVNNumber() const;
    virtual void setTag (juce::int32 newTag);
    virtual juce::int32 getTag() const;
    // True for a made-up image that exists for testing: it must never be
    // sent to a real pedal unannounced.
    virtual bool isStandIn() const;

protected:
    FirmwareBaseClass (const juce::String& productName, const juce::String& version, juce::int32 svnNumber);
    // Not virtual: an image is never destroyed through this base; its owner
    // holds the concrete class.
    ~FirmwareBaseClass();

    // Called by the derived class's constructor.
    void setImage (const juce::uint8* data, juce::int64 size);

private:
    const juce::uint8* data = nullptr;
    juce::int64 size = 0;
    juce::String productName;
    const juce::String version;
    const juce::int32 svnNumber;
    juce::int32 tag = 0;

    JUCE_DECLARE_NON_COPYABLE (FirmwareBaseClass)
};
} // namespace model
