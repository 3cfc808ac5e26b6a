#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::render {

/// Projects a decal material onto what lies in its box.
class DecalProjector : public MonoBehaviour {};

}  // namespace engine::render
