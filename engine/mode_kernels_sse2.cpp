#include "engine/float_lanes.h"
#include "engine/mode_kernel_sets.h"

#if TIDEWINDER_HAS_SSE2_LANES

 #include "engine/mode_kernel_steps.h"

namespace tidewinder
{

// Four modes per step; picked kernels and remainders one mode at a time.
const ModeKernelSet& sse2ModeKernelSet() noexcept
{
    static constexpr ModeKernelSet set = makeModeKernelSet<Sse2Lanes, BaselineScalar>();
    return set;
}

} // namespace tidewinder

#endif
