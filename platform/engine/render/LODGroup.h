#pragma once

#include "engine/core/Behaviour.h"

namespace engine::render {

/// Switches between an object's detail levels by its size on screen.
class LODGroup : public Behaviour {};

}  // namespace engine::render
