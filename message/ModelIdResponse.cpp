/*
 * Builds a model-id response holding one byte, the model id; equality needs the same code and the
 * same byte value.
 */
#include "message/ModelIdResponse.h"

namespace message
{
ModelIdResponse::ModelIdResponse (juce::uint8 modelIdIn)
        : BaseMessage (MessageCode::modelIdResponse),
          modelId (modelIdIn)
{
}

bool ModelIdResponse::equals (const BaseMessage& other) const
{
    if (! BaseMessage::equals (other))
        return false;

    const auto& o = static_cast<const ModelIdResponse&> (other);
    return modelId == o.modelId;
}
} // namespace message
