/*
 * Lowers the active pipeline asset's sample count by level and remembers the count each asset had
 * when first seen. Apply computes from that remembered count, not from the present one, so
 * repeated calls do not halve again. An asset switch restores the old asset before scaling the new
 * one, and disabling restores every remembered asset that still lives.
 */
#include "rendering/MsaaSampleCountScaler.h"

#include <algorithm>

#include "engine/render/QualitySettings.h"

using engine::render::AdaptivePerformanceScalerSettings;
using engine::render::RenderPipelineAsset;

namespace {

// Only the game's own pipeline asset counts; headless every asset is of that type.
std::shared_ptr<RenderPipelineAsset> CurrentAsset() { return RenderPipelineAsset::current(); }

// The asset's shared handle, so a remembered asset that was destroyed can be told apart.
std::shared_ptr<RenderPipelineAsset> Handle(RenderPipelineAsset* asset) {
  // Searches the current asset, the quality levels and the default one. With no match the stored
  // weak pointer is empty and counts as expired, so FirstSeen reads the count anew and Restore
  // skips the entry.
  auto current = CurrentAsset();
  if (current.get() == asset) return current;
  for (int level = 0; level < engine::render::QualitySettings::count(); ++level)
    if (auto a = engine::render::QualitySettings::GetRenderPipelineAssetAt(level); a.get() == asset) return a;
  if (auto d = RenderPipelineAsset::defaultAsset(); d.get() == asset) return d;
  return nullptr;
}

}  // namespace

MsaaSampleCountScaler::MsaaSampleCountScaler() { Configure(); }

MsaaSampleCountScaler::~MsaaSampleCountScaler() {
  if (m_Subscribed) RenderPipelineAsset::activeRenderPipelineAssetChanged.RemoveHandler(handler_);
}

int MsaaSampleCountScaler::StepsToOne(int count) {
  int steps = 0;
  while (count > 1) {
    count >>= 1;
    ++steps;
  }
  return steps;
}

int MsaaSampleCountScaler::SampleCountAt(int firstSeen, int level) {
  // The clamp keeps the shift defined for an int. A first count of 8 gives 2 at level 2; 4 at
  // level 5 shifts to 0 and is raised to 1.
  const int shift = std::clamp(level, 0, 30);
  const int count = firstSeen >> shift;
  return count < 2 ? 1 : count;
}

void MsaaSampleCountScaler::Configure() {
  if (!defaultSetting) defaultSetting = std::make_shared<AdaptivePerformanceScalerSettings>();
  defaultSetting->name = "MSAA Sample Count";
  defaultSetting->target = engine::render::ScalerTarget::GPU | engine::render::ScalerTarget::FillRate;
  defaultSetting->visualImpact = engine::render::ScalerVisualImpact::Medium;
  UpdateMaxLevel(CurrentAsset().get());
}

int MsaaSampleCountScaler::FirstSeen(RenderPipelineAsset& asset) {
  auto found = firstSeen_.find(&asset);
  // An expired entry is replaced, since a new asset may sit at the address of a destroyed one.
  if (found != firstSeen_.end() && !found->second.asset.expired()) return found->second.count;
  const int count = asset.msaaSampleCount();
  firstSeen_[&asset] = Seen{Handle(&asset), count};
  return count;
}

void MsaaSampleCountScaler::UpdateMaxLevel(RenderPipelineAsset* asset) {
  if (!asset || !defaultSetting) return;
  // A count of 8 allows 3 levels. The limit never drops below the level in force, and stays at
  // least 1 even for an asset without multisampling.
  defaultSetting->maxLevel = std::max({StepsToOne(FirstSeen(*asset)), currentLevel(), 1});
}

void MsaaSampleCountScaler::Apply() {
  auto asset = CurrentAsset();
  if (!asset) return;
  const int count = SampleCountAt(FirstSeen(*asset), currentLevel());
  if (asset->msaaSampleCount() != count) asset->SetMsaaSampleCount(count);
}

void MsaaSampleCountScaler::Restore(RenderPipelineAsset* asset) {
  if (!asset) return;
  auto found = firstSeen_.find(asset);
  if (found == firstSeen_.end() || found->second.asset.expired()) return;
  if (asset->msaaSampleCount() != found->second.count) asset->SetMsaaSampleCount(found->second.count);
}

void MsaaSampleCountScaler::RestoreAll() {
  for (auto& [key, seen] : firstSeen_)
    if (auto asset = seen.asset.lock(); asset && asset->msaaSampleCount() != seen.count)
      asset->SetMsaaSampleCount(seen.count);
}

void MsaaSampleCountScaler::OnPipelineAssetChanged(RenderPipelineAsset* previous, RenderPipelineAsset* next) {
  Restore(previous);
  UpdateMaxLevel(next);
  Apply();
}

void MsaaSampleCountScaler::OnEnabled() {
  Configure();
  if (!m_Subscribed) {
    // The handler captures this, so both OnDisabled and the destructor remove it while subscribed;
    // the flag prevents a second registration.
    handler_ = RenderPipelineAsset::activeRenderPipelineAssetChanged.AddHandler(
        [this](RenderPipelineAsset* previous, RenderPipelineAsset* next) { OnPipelineAssetChanged(previous, next); });
    m_Subscribed = true;
  }
  Apply();
}

void MsaaSampleCountScaler::OnDisabled() {
  if (m_Subscribed) RenderPipelineAsset::activeRenderPipelineAssetChanged.RemoveHandler(handler_);
  m_Subscribed = false;
  RestoreAll();
}
