#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine::render {

class RenderFeature;

/// One renderer of a pipeline asset: the features it runs for its cameras, in list order.
class RendererData {
 public:
  explicit RendererData(std::string rendererName) : name(std::move(rendererName)) {}
  std::string name;
  std::vector<std::shared_ptr<RenderFeature>> rendererFeatures;
};
using RendererDataRef = std::shared_ptr<RendererData>;

/// The game's render pipeline asset: its renderers, the default one, and the settings every
/// camera shares. The active asset is the current quality level's, else the project's.
class RenderPipelineAsset {
 public:
  explicit RenderPipelineAsset(std::string assetName) : name(std::move(assetName)) {}

  std::string name;
  std::vector<RendererDataRef> rendererDataList;
  int defaultRendererIndex = 0;
  /// Scale of the cameras' screen-sized images (0.1 to 2).
  float renderScale() const { return renderScale_; }
  void SetRenderScale(float scale);
  /// Anti-aliasing samples per pixel (1, 2, 4 or 8; others go to the nearest below).
  int msaaSampleCount() const { return msaaSampleCount_; }
  void SetMsaaSampleCount(int samples);
  int shadowCascadeCount = 4;
  int mainLightShadowmapResolution = 2048;
  float shadowDistance = 50;
  bool supportsHDR = true;

  /// The renderer for a camera's index: the default one for -1; null for an index not listed.
  RendererData* GetRenderer(int index) const;
  /// The position of a renderer in the list, -1 when it is not listed.
  int IndexOf(const RendererData* renderer) const;

  /// The asset cameras render with now; null when none is set.
  static std::shared_ptr<RenderPipelineAsset> current();
  /// The project's asset, used when the quality level names none. A reset gives a fresh asset
  /// with one empty renderer.
  static std::shared_ptr<RenderPipelineAsset> defaultAsset();
  static void SetDefaultAsset(std::shared_ptr<RenderPipelineAsset> asset);
  /// Raised with (previous, new) after the active asset changed; either may be null.
  static StaticEvent<RenderPipelineAsset*, RenderPipelineAsset*> activeRenderPipelineAssetChanged;

 private:
  float renderScale_ = 1;
  int msaaSampleCount_ = 2;
};

}  // namespace engine::render
