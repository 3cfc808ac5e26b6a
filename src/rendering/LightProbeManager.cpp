/*
 * Replaces the active scene's probe coefficients half a second after start and again at each
 * quality change while enabled. Both paths end in ApplyCurrentQuality, which returns at once above
 * the threshold level or when the scene has no low set.
 */
#include "rendering/LightProbeManager.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/render/QualitySettings.h"

using engine::render::QualitySettings;

void LightProbeManager::OnEnable() {
  QualitySettings::activeQualityLevelChanged.Add(this, &LightProbeManager::OnQualityChanged);
}

void LightProbeManager::OnDisable() {
  QualitySettings::activeQualityLevelChanged.Remove(this, &LightProbeManager::OnQualityChanged);
}

void LightProbeManager::Start() { StartCoroutine(ApplyAfterStart()); }

engine::Routine LightProbeManager::ApplyAfterStart() {
  co_yield engine::WaitForSeconds(0.5f);
  ApplyCurrentQuality();
}

void LightProbeManager::OnQualityChanged(int, int) { ApplyCurrentQuality(); }

void LightProbeManager::ApplyCurrentQuality() {
  if (QualitySettings::GetQualityLevel() > lowQualityThreshold || !hasLowQuality) return;
  const engine::Scene scene = engine::SceneManager::GetActiveScene();
  const std::string& name = scene.name();
  // Kept after the first load, so later quality changes reuse it; a scene named Town reads
  // "LowLightProbes/Town_LightProbes". A failed load leaves the pointer null, and the next call
  // tries again.
  if (!lowProbesAsset) lowProbesAsset = engine::Resources::Load<LightProbesAsset>("LowLightProbes/" + name + "_LightProbes");
  if (!lowProbesAsset) {
    engine::Debug::LogError("No low quality probes found for the scene " + name);
    return;
  }
  // The full set comes back only with the next load of the scene.
  if (auto probes = engine::render::LightProbes::GetInstantiatedLightProbesForScene(scene))
    if (!probes->ReplaceBakedProbes(lowProbesAsset->probes))
      engine::Debug::LogError("Low quality probes of the scene " + name + " do not match its probe count");
}
