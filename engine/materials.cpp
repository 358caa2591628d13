/*
 * Looks up material constants by index, returning references into a constant table that lasts the
 * whole program.
 */
#include "engine/materials.h"

namespace tidewinder
{

namespace
{
    // Rows follow the index order callers use; a missing row would still compile, zero-filled with
    // a null name.
    constexpr MaterialSpec materialTable[kMaterialCount] = {
        { "Steel", 2.0e11, 7850.0, 1.17e-5, 48.0, 470.0 },
        { "Stainless", 1.93e11, 7920.0, 1.73e-5, 16.2, 500.0 },
        { "Bronze", 1.1e11, 8860.0, 1.78e-5, 84.0, 380.0 },
        { "Titanium", 1.14e11, 4430.0, 8.6e-6, 6.7, 526.0 },
    };
}

const MaterialSpec& materialSpec (int index)
{
    return materialTable[index >= 0 && index < kMaterialCount ? index : 0];
}

} // namespace tidewinder
