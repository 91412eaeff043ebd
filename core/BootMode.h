#pragma once

#include <string_view>

namespace core
{
// The pedal is in its boot mode when its port name says "boot", in any case.
// The one rule for the button, the status line and every start of sending, in
// every front end. `name` is UTF-8: only ASCII letters are folded, so a byte
// of a longer character never matches.
bool isBootModeName (std::string_view name);
} // namespace core
