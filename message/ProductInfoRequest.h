/*
 * A product-info request with no payload; equality is by code alone.
 */
#pragma once

#include "message/BaseMessage.h"

namespace message
{
class ProductInfoRequest : public BaseMessage
{
public:
    ProductInfoRequest() : BaseMessage (MessageCode::productInfoRequest) {}
};
} // namespace message
