#pragma once

#include "editor/dispersion_view.h"

namespace tidewinder
{

// Read-only access to what the dispersion view has derived from its snapshots.
struct DispersionViewInspector
{
    static const SpringCurves& curves (const DispersionView& view, int spring) { return view.curves[(size_t) spring]; }
    static int emphasisedSpring (const DispersionView& view) { return view.emphasisedSpring; }
    static int selectedSpring (const DispersionView& view) { return view.selectedSpring; }
    static int crossoverCount (const DispersionView& view) { return view.crossoverCount(); }
    static float crossoverX (const DispersionView& view, int line) { return view.crossoverX (line); }
};

} // namespace tidewinder
