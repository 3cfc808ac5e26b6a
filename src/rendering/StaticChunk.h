#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"

/// A road chunk's meshes combined for static batching when it starts.
class StaticChunk : public engine::MonoBehaviour {
 public:
  /// The objects combined under "StaticRoot", for the record.
  std::vector<engine::GameObject*> combined;

  void Start() override;
};
