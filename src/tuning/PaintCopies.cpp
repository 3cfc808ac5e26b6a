/*
 * Swaps a part's shared material for a private copy on the first request and hands the same copy
 * back afterwards. Parts whose slots hold the same source material share one copy, so painting one
 * of them paints the others.
 */
#include "tuning/PaintCopies.h"

engine::render::Material* PaintCopies::For(const engine::Component& detail, engine::render::Renderer* renderer,
                                           int materialIndex) {
  // Looked up first: after the swap the slot holds the copy, which would otherwise be taken for a
  // new source and copied again.
  if (auto placed = changedDetails_.find(detail.GetInstanceID()); placed != changedDetails_.end())
    return placed->second.get();
  if (!renderer || materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= renderer->sharedMaterials.size())
    return nullptr;
  auto list = renderer->sharedMaterials;
  const auto& source = list[static_cast<std::size_t>(materialIndex)];
  if (!source) return nullptr;
  auto& copy = materials_[source];
  if (!copy) {
    copy = std::make_shared<engine::render::Material>(*source);
    copy->name = source->name + " (Instance)";
  }
  list[static_cast<std::size_t>(materialIndex)] = copy;
  renderer->sharedMaterials = std::move(list);
  changedDetails_[detail.GetInstanceID()] = copy;
  return copy.get();
}
