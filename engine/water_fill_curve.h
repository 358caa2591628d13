#pragma once

namespace tidewinder
{

// Fill level 0..1 of the tank for the water control in percent (clamped to 0..100, NaN gives 0):
// (13^x - 1) / 12, so the first half of the control fills only about a fifth of the tank.
float waterFillCurve (float percent);

} // namespace tidewinder
