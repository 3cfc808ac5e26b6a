#pragma once

namespace Corvane::Drone::PostFX {

/// Where the logo box sits on a photo.
enum class LogoPosition { TopLeft = 0, TopCenter = 1, TopRight = 2, BottomLeft = 3, BottomCenter = 4, BottomRight = 5 };

}  // namespace Corvane::Drone::PostFX
