#pragma once

#include "core/PedalSearch.h"

namespace testing_support
{
// A scope by its parts, for the tables of cases.
inline core::PedalScope scopeOf (std::string onlyName, std::string onlyIdentity, std::string preferred, std::vector<std::string> beside,
                                 bool afterRestart = false)
{
    core::PedalScope scope;
    scope.onlyName = std::move (onlyName);
    scope.onlyIdentity = std::move (onlyIdentity);
    scope.preferredIdentity = std::move (preferred);
    scope.pedalsBeside = std::move (beside);
    scope.afterRestart = afterRestart;
    return scope;
}
} // namespace testing_support
