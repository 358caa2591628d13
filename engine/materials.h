#pragma once

namespace tidewinder
{

// One row of the material table: the constants the dispersion and damping laws need.
struct MaterialSpec
{
    const char* name;
    double youngsModulus;       // Pa
    double density;             // kg/m^3
    double thermalExpansion;    // 1/K
    double thermalConductivity; // W/(m K)
    double specificHeat;        // J/(kg K)
};

inline constexpr int kMaterialCount = 4; // 0 Steel, 1 Stainless, 2 Bronze, 3 Titanium

// The table row of a material index; an index outside the table gives Steel.
const MaterialSpec& materialSpec (int index);

} // namespace tidewinder
