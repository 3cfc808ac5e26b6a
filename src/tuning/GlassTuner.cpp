/*
 * Tints windows by giving each its own black material copy with the held opacity as alpha. Add
 * tints a new window at once, and Apply() goes over the registered ones again after a change.
 */
#include "tuning/GlassTuner.h"

#include <algorithm>
#include <cmath>

#include "engine/data/JsonUtility.h"
#include "tuning/DetailTuner.h"
#include "tuning/GlassDetail.h"
#include "tuning/HolderJson.h"

namespace {
const int kColor = engine::render::Material::PropertyToID("_Color");
}

void GlassTuner::Apply(float value) {
  _holder.v = value;
  Apply();
}

void GlassTuner::Apply() {
  for (auto detail : std::vector(_details))
    if (detail) ApplyToDetail(*detail);
}

void GlassTuner::ApplyToDetail(GlassDetail& detail) {
  auto* renderer = detail.renderer.get();
  if (!renderer || detail.materialIndex < 0 ||
      static_cast<std::size_t>(detail.materialIndex) >= renderer->sharedMaterials.size())
    return;
  // Works on a copy of the material list and assigns it back whole at the end, so the early return
  // below leaves the renderer as it was.
  auto list = renderer->sharedMaterials;
  auto& slot = list[static_cast<std::size_t>(detail.materialIndex)];
  // Keyed by instance id, so a window that is disabled and enabled again finds its old copy. If
  // the slot is still empty, the entry stays null and a later call tries again.
  auto& copy = copies_[detail.GetInstanceID()];
  if (!copy) {
    if (!slot) return;
    copy = std::make_shared<engine::render::Material>(*slot);
    (detail.isInside ? _additionalInsideMaterials : _additionalMaterials).push_back(copy);
  }
  // A held opacity of 0.8 gives 0.8 outside and 0.8 * 0.65 = 0.52 inside.
  float opacity = detail.isInside ? _holder.v * INSIDE_MULTIPLIER : _holder.v;
  copy->SetColor(kColor, {0, 0, 0, opacity});
  slot = copy;
  renderer->sharedMaterials = std::move(list);
}

void GlassTuner::Add(GlassDetail* detail) {
  _details.emplace_back(detail);
  ApplyToDetail(*detail);
}

void GlassTuner::Remove(GlassDetail* detail) { RemoveDetail(_details, detail); }

std::string GlassTuner::GetJson() { return engine::JsonUtility::ToJson(_holder); }

// Reset means clear glass, opacity 0, whatever the holder started with.
void GlassTuner::ResetAndApply() { Apply(0); }

void GlassTuner::Set(float value) {
  if (value == _holder.v) return;
  Apply(value);
}

void GlassTuner::SetFromJson(std::string_view json) {
  if (auto parsed = ParseHolder<GlassHolder>(json, Name())) Set(parsed->v);
}

void GlassTuner::SetFromPeerJson(std::string_view json) {
  auto parsed = ParseHolder<GlassHolder>(json, Name());
  // The finite test is needed as well as the clamp, because NaN fails both comparisons and would
  // pass through. A peer's 1.7 becomes 1.
  if (parsed && std::isfinite(parsed->v)) Set(std::clamp(parsed->v, 0.0f, 1.0f));
}
