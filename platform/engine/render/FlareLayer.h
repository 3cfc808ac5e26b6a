#pragma once

#include "engine/core/Behaviour.h"

namespace engine::render {

/// Lets a camera draw lens flares; headless it only marks the camera.
class FlareLayer : public Behaviour {};

}  // namespace engine::render
