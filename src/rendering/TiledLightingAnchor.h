#pragma once

#include <functional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

/// Folds a renderer's probe point into the first road chunk (Z from 0 to the chunk length), so
/// a renderer anywhere along the repeating road samples the probes baked for its place.
class TiledLightingAnchor : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::render::Renderer>> renderers;
  /// The point to fold; the component's own transform when unset.
  engine::Ref<engine::Transform> targetTransform;
  engine::Ref<engine::Transform> correctedTransform;

  /// The road chunk length: the floating origin's, 0 without one.
  static float ChunkSize();
  /// Set by the race for its floating origin; none reads 0.
  static void SetChunkSizeSource(std::function<float()> source);
  /// position - floor(position / chunkSize) x chunkSize; unchanged for a chunk size of 0.
  static float SnapToChunk(float position, float chunkSize);
  /// The hidden anchor, made on first use when missing.
  engine::Transform* CorrectedTransform();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
