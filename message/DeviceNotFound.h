#pragma once

#include "message/BaseMessage.h"

namespace message
{
// No pedal answered a search. `search` says whether the searching goes on:
// the program watches for a pedal while it waits for one, and only a search
// that is over ends an automatic run.
class DeviceNotFound : public BaseMessage
{
public:
    enum class Search
    {
        goesOn,
        over
    };

    explicit DeviceNotFound (Search searchIn = Search::over);

    bool equals (const BaseMessage& other) const override;

    const Search search;
};
} // namespace message
