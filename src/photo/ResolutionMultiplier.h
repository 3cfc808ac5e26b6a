#pragma once

namespace Corvane::Drone::PostFX {

/// Photo size as a multiple of the screen size; the value is the factor itself.
enum class ResolutionMultiplier { x1 = 1, x2 = 2, x4 = 4 };

}  // namespace Corvane::Drone::PostFX
