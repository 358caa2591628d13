#include "engine/float_lanes.h"
#include "engine/mode_kernel_sets.h"

#if TIDEWINDER_HAS_NEON_LANES

 #include "engine/mode_kernel_steps.h"

namespace tidewinder
{

// Four modes per step; picked kernels and remainders one mode at a time.
const ModeKernelSet& neonModeKernelSet() noexcept
{
    static constexpr ModeKernelSet set = makeModeKernelSet<NeonLanes, BaselineScalar>();
    return set;
}

} // namespace tidewinder

#endif
