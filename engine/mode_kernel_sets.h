#pragma once

#include "engine/mode_kernels.h"

namespace tidewinder
{

// The kernel sets of each instruction set, each defined in its own source file. The SSE2 and
// AVX2 sets exist on x86-64 only, the NEON set on ARM64; ask modeKernels() rather than these.
const ModeKernelSet& scalarModeKernelSet() noexcept;
const ModeKernelSet& sse2ModeKernelSet() noexcept;
const ModeKernelSet& avx2ModeKernelSet() noexcept;
const ModeKernelSet& neonModeKernelSet() noexcept;

} // namespace tidewinder
