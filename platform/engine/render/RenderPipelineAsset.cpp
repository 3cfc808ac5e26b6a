/*
 * Resolves which pipeline asset is in force and reports when that changes. One project-wide asset
 * sits in a function-local static, and the asset of the current quality level takes precedence
 * over it. Each lookup works this out afresh, so no active asset is cached here. A reset swaps in
 * a new project asset without raising the change event from here.
 */
#include "engine/render/RenderPipelineAsset.h"

#include <algorithm>
#include <utility>

#include "engine/core/Reset.h"
#include "engine/render/QualitySettings.h"

namespace engine::render {
namespace {

std::shared_ptr<RenderPipelineAsset> Fresh() {
  auto asset = std::make_shared<RenderPipelineAsset>("Pipeline");
  asset->rendererDataList.push_back(std::make_shared<RendererData>("Renderer"));
  return asset;
}

// Built on first use, so static initialisers elsewhere can already ask for it.
std::shared_ptr<RenderPipelineAsset>& Default() {
  static std::shared_ptr<RenderPipelineAsset> asset = Fresh();
  return asset;
}

const bool registered = OnReset([] { Default() = Fresh(); });

}  // namespace

StaticEvent<RenderPipelineAsset*, RenderPipelineAsset*> RenderPipelineAsset::activeRenderPipelineAssetChanged;

void RenderPipelineAsset::SetRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.1f, 2.0f); }

void RenderPipelineAsset::SetMsaaSampleCount(int samples) {
  // Rounds down: 6 gives 4, 3 gives 2, and zero or a negative count gives 1.
  msaaSampleCount_ = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
}

RendererData* RenderPipelineAsset::GetRenderer(int index) const {
  if (index == -1) index = defaultRendererIndex;
  // The substituted default index is checked as well, so an empty list yields null whatever that
  // index is.
  if (index < 0 || static_cast<size_t>(index) >= rendererDataList.size()) return nullptr;
  return rendererDataList[static_cast<size_t>(index)].get();
}

int RenderPipelineAsset::IndexOf(const RendererData* renderer) const {
  if (!renderer) return -1;
  for (size_t i = 0; i < rendererDataList.size(); ++i)
    if (rendererDataList[i].get() == renderer) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<RenderPipelineAsset> RenderPipelineAsset::current() {
  auto own = QualitySettings::GetRenderPipelineAssetAt(QualitySettings::GetQualityLevel());
  return own ? own : Default();
}

std::shared_ptr<RenderPipelineAsset> RenderPipelineAsset::defaultAsset() { return Default(); }

void RenderPipelineAsset::SetDefaultAsset(std::shared_ptr<RenderPipelineAsset> asset) {
  if (Default() == asset) return;
  // The previous asset lives on until its listeners have seen it go.
  auto before = current();
  Default() = std::move(asset);
  auto after = current();
  // While the quality level names its own asset, both lookups return that one, so swapping the
  // project's asset raises nothing.
  if (before != after) activeRenderPipelineAssetChanged.Raise(before.get(), after.get());
}

}  // namespace engine::render
