#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine::render {

/// Names the mesh its object's renderer draws.
class MeshFilter : public Component {
 public:
  std::string mesh;
};

}  // namespace engine::render
