#include "engine/float_lanes.h"
#include "engine/mode_kernel_sets.h"

#if TIDEWINDER_HAS_SSE2_LANES || TIDEWINDER_HAS_NEON_LANES

 #include "engine/mode_kernel_steps.h"

namespace tidewinder
{

// Four modes per step (SSE2 on x86-64, NEON on ARM64).
const ModeKernelSet& fourLaneModeKernelSet() noexcept
{
    static constexpr ModeKernelSet set = makeModeKernelSet<FourLanes>();
    return set;
}

} // namespace tidewinder

#endif
