#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Bounds.h"

/// Scene building: cells for light-probe placement, large in empty space and about `cellSize`
/// next to geometry.
class ProbesPlaceVolume : public engine::MonoBehaviour {
 public:
  engine::Bounds bounds;
  std::vector<engine::Bounds> volumes;
  float cellSize = 2;

  void Generate();

 private:
  void Subdivide(const engine::Bounds& b);
};
