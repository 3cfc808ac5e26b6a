#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

/// A tuner's own copies of the materials it paints: one per source material, and the copy each
/// part shows, so the car model's shared materials are never changed.
class PaintCopies {
 public:
  /// The copy on the part's slot, made or reused and placed on the renderer; null when the slot
  /// is outside the renderer's list.
  engine::render::Material* For(const engine::Component& detail, engine::render::Renderer* renderer,
                                int materialIndex);
  std::size_t CopyCount() const { return materials_.size(); }

 private:
  std::map<engine::render::MaterialRef, engine::render::MaterialRef> materials_;
  std::map<int, engine::render::MaterialRef> changedDetails_;
};
