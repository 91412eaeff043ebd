#pragma once

#include <string>
#include <string_view>

namespace core
{
// The name of the device as its user knows it, from the name that a system
// gives its port. Some name a port "client:port address", as Firefox does on
// Linux ("pedal-out:Zorvy boot 129:0"): the device is the port's part, as
// other systems name it alone. The client's name must neither hide a pedal
// nor lend its words (a "boot") to one. Any other name is the device's.
std::string deviceNameOf (std::string_view portName);
} // namespace core
