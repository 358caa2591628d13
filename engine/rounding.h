#pragma once

#include <cmath>

namespace tidewinder
{

// The engine's one rounding rule: half away from zero. Callers pass finite values in int range.
inline int roundHalfAway (double x) noexcept
{
    return static_cast<int> (std::lround (x));
}

} // namespace tidewinder
