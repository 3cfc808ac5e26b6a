/*
 * Gives a set of renderers one shared probe anchor on a hidden helper object. Awake creates the
 * helper and assigns it, and Start places it, with z reduced to the offset within a chunk. The
 * chunk size comes from a shared source that an engine reset clears; without a source the size is
 * 0 and z stays as it is.
 */
#include "rendering/TiledLightingAnchor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"

namespace {

std::function<float()>& Source() {
  static std::function<float()> source;
  return source;
}

const bool registered = engine::OnReset([] { Source() = nullptr; });

}  // namespace

float TiledLightingAnchor::ChunkSize() { return Source() ? Source()() : 0.0f; }

void TiledLightingAnchor::SetChunkSizeSource(std::function<float()> source) { Source() = std::move(source); }

float TiledLightingAnchor::SnapToChunk(float position, float chunkSize) {
  if (chunkSize == 0) return position;
  // Floor keeps the result from 0 up to the chunk size for negative positions too: with chunks of
  // 100, 250 gives 50 and -30 gives 70.
  return position - std::floor(position / chunkSize) * chunkSize;
}

engine::Transform* TiledLightingAnchor::CorrectedTransform() {
  if (!correctedTransform) {
    engine::GameObject* go = engine::GameObject::Create(gameObject()->name() + " Corrected Transform");
    go->hideFlags = engine::HideFlags::HideInHierarchy;
    correctedTransform = go->transform();
  }
  return correctedTransform.get();
}

void TiledLightingAnchor::Awake() {
  engine::Transform* anchor = CorrectedTransform();
  for (auto& renderer : renderers)
    if (renderer) renderer->probeAnchor = anchor;
}

void TiledLightingAnchor::Start() {
  if (!correctedTransform) return;
  const engine::Vector3 p = targetTransform ? targetTransform->position() : transform()->position();
  // Set once: the anchor does not follow later movement or origin shifts.
  correctedTransform->SetPosition({p.x, p.y, SnapToChunk(p.z, ChunkSize())});
}

void TiledLightingAnchor::OnDestroy() {
  if (correctedTransform) engine::Object::Destroy(correctedTransform->gameObject());
}
