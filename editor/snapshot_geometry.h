#pragma once

#include "engine/display_snapshot.h"
#include "engine/materials.h"
#include "engine/spring_geometry.h"

namespace tidewinder
{

// The build of spring i (0..3) as the snapshot carries it, in steel when the snapshot gives the spring
// no Young's modulus or density.
inline SpringGeometry snapshotGeometry (const DisplaySnapshot& s, int spring)
{
    const auto i = (size_t) spring;
    const bool ownMaterial = s.youngsModulus[i] > 0.0 && s.density[i] > 0.0;
    const auto& steel = materialSpec (0);
    return { s.wireRadius[i], s.coilRadius[i], s.pitch[i], s.length[i],
             ownMaterial ? s.youngsModulus[i] : steel.youngsModulus, ownMaterial ? s.density[i] : steel.density };
}

} // namespace tidewinder
