#pragma once

#include <map>
#include <memory>

#include "engine/render/AdaptivePerformance.h"
#include "engine/render/RenderPipelineAsset.h"

/// Halves the pipeline's multisampling per level under GPU or fill-rate pressure, and gives each
/// pipeline asset its first-seen sample count back when the pressure eases or the scaler stops.
class MsaaSampleCountScaler : public engine::render::AdaptivePerformanceScaler {
 public:
  MsaaSampleCountScaler();
  ~MsaaSampleCountScaler() override;

  /// Halvings from a count down to 1: 0 for 1, 1 for 2, 2 for 4, 3 for 8.
  static int StepsToOne(int sampleCount);
  /// The count at a level: the first-seen count shifted right by the level, at least 1.
  static int SampleCountAt(int firstSeen, int level);

  void Configure();
  void Apply();
  void Restore(engine::render::RenderPipelineAsset* asset);
  void RestoreAll();
  void OnPipelineAssetChanged(engine::render::RenderPipelineAsset* previous, engine::render::RenderPipelineAsset* next);

 protected:
  void OnLevel() override { Apply(); }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int FirstSeen(engine::render::RenderPipelineAsset& asset);
  void UpdateMaxLevel(engine::render::RenderPipelineAsset* asset);

  struct Seen {
    std::weak_ptr<engine::render::RenderPipelineAsset> asset;
    int count = 1;
  };
  std::map<const engine::render::RenderPipelineAsset*, Seen> firstSeen_;
  bool m_Subscribed = false;
  int handler_ = 0;
};
