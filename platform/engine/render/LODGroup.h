#pragma once

#include "engine/core/Component.h"

namespace engine::render {

/// Switches between an object's detail levels by its size on screen.
class LODGroup : public Component {};

}  // namespace engine::render
