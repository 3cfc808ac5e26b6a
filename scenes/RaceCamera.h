#pragma once

#include "engine/math/Vector3.h"

namespace engine::render {
class Camera;
}

/// Builds a race scene's cameras: the main camera, the driving camera with its rig, shake and
/// hit effect, the speed blur with its volume, the mix's hood-view muffling, and the player's camera settings applied to them.
/// Returns the main camera.
engine::render::Camera* BuildRaceCamera(const engine::Vector3& start);
