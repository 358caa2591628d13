#pragma once

#include "engine/mode_kernels.h"

namespace tidewinder
{

// The kernel sets, each defined in its own source file: the four-lane set (SSE2 or NEON) on
// x86-64 and ARM64, the AVX2 set on x86-64 only. Ask modeKernels() rather than these.
const ModeKernelSet& scalarModeKernelSet() noexcept;
const ModeKernelSet& fourLaneModeKernelSet() noexcept;
const ModeKernelSet& avx2ModeKernelSet() noexcept;

} // namespace tidewinder
