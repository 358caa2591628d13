#pragma once

#include "engine/model_request.h"
#include "engine/spring_model.h"

namespace tidewinder
{

// Fills every field of model from request. Reads nothing of model's previous contents, allocates
// nothing on the heap, and gives the same bytes for the same request. Every emitted mode lies below
// min(maxModeFrequency, 0.45 x sample rate).
void buildSpringModel (SpringModel& model, const ModelRequest& request);

} // namespace tidewinder
