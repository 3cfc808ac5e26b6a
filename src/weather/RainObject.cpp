/*
 * Turns the weather's rain into droplets on a car's windshield and wetness on its materials.
 * StartRoutine collects run-time copies of the materials and hands them to the streaks, glass
 * surfaces and wipers. Update scales the rain by the cover, passes changes to the surfaces and
 * eases the wetness shown on the materials. Enabled cars share one static list, whose first entry
 * sets the global blur switch in LateUpdate from the _needsBlur flags set in Update.
 */
#include "weather/RainObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "weather/RainOcclusion.h"
#include "weather/RuntimeMaterial.h"
#include "weather/SimpleRainManager.h"
#include "weather/WeatherManager.h"
#include "weather/WindshieldBlurSwitch.h"
#include "weather/WindshieldRainSurface.h"
#include "weather/WipersMaterialTexture.h"

using engine::render::Material;
using engine::render::MaterialRef;

namespace {

std::vector<RainObject*>& Instances() {
  static std::vector<RainObject*> instances;
  return instances;
}

const bool registered = engine::OnReset([] {
  Instances().clear();
  WindshieldBlurSwitch::Enabled = false;
});

bool TakesRain(const MaterialRef& material) {
  return material && material->shader && material->shader->keywordSpace().FindKeyword(RainObject::RainKeyword).isValid;
}

// World area over texture area of the renderer's mesh; 0 when the mesh carries no texture
// coordinates to measure.
float UvDistributionMetric(const engine::render::Renderer& renderer) {
  auto* filter = renderer.gameObject()->GetComponent<engine::render::MeshFilter>();
  return filter && filter->sharedMesh ? filter->sharedMesh->GetUVDistributionMetric(0) : 0.0f;
}

}  // namespace

const std::vector<RainObject*>& RainObject::AllInstances() { return Instances(); }

// Equal values take the drying rate, which changes nothing as no distance is left. A body goes
// from 0 to 1 in about 3.3 seconds and back in 25.
float RainObject::NextWetness(float shown, float target, float deltaTime) {
  float rate = target > shown ? materialRainChangeSpeedUp : materialRainChangeSpeedDown;
  return engine::Mathf::MoveTowards(shown, target, rate * deltaTime);
}

std::vector<MaterialRef> RainObject::CollectMaterials(const std::vector<MaterialRenderer>& renderers) {
  static const int scaleId = Material::PropertyToID("_BackgroundNormalMap_ST");
  std::vector<MaterialRef> collected;
  for (const MaterialRenderer& record : renderers) {
    engine::render::Renderer* renderer = record.renderer.get();
    if (!renderer) continue;
    auto slots = renderer->sharedMaterials;
    std::size_t first = 0, last = slots.size();
    if (record.index != -1) {
      // Any other negative index, or one past the last slot, skips the record.
      if (record.index < 0 || static_cast<std::size_t>(record.index) >= slots.size()) continue;
      first = static_cast<std::size_t>(record.index);
      last = first + 1;
    }
    bool changed = false;
    float metric = UvDistributionMetric(*renderer);
    for (std::size_t i = first; i < last; ++i) {
      if (!TakesRain(slots[i])) continue;
      MaterialRef used = RuntimeMaterial::CopyOf(slots[i]);
      // An existing run-time copy comes back as the same pointer, so collecting again makes no
      // second copy and leaves the slots alone.
      if (used != slots[i]) {
        slots[i] = used;
        changed = true;
      }
      // Keeps the wet detail the same size in the world on every part.
      if (metric > 0) {
        // The root turns an area ratio into a length ratio: a metric of 0.0289 gives 1, and four
        // times that, 0.1156, gives 2.
        float k = std::sqrt(metric) / 0.17f;
        used->SetVector(scaleId, {k, k, 0, 0});
      }
      collected.push_back(used);
    }
    if (changed) renderer->sharedMaterials = slots;
  }
  return collected;
}

void RainObject::Awake() {
  // Only a stored 1 turns an option on; a missing key counts as off.
  useRainWindshield_ = engine::PlayerPrefs::GetInt(UseRainWindshieldKey, 0) == 1;
  useRainShaders_ = engine::PlayerPrefs::GetInt(UseRainShadersKey, 0) == 1;
}

void RainObject::OnEnable() { Instances().push_back(this); }

void RainObject::OnDisable() {
  _needsBlur = false;
  auto& all = Instances();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // With no car left, no LateUpdate would turn the switch off.
  if (all.empty()) WindshieldBlurSwitch::Enabled = false;
}

void RainObject::Start() { StartCoroutine(StartRoutine()); }

engine::Routine RainObject::StartRoutine() {
  co_yield engine::WaitForEndOfFrame();
  // The body starts dry and soaks in towards the rain falling now.
  currentRainAmount_ = 0;
  currentMaterialsRainAmount_ = 0;
  float rain = Weather::WeatherManager::Instance()->Rain();
  _lastRainAmount = rain;
  // Called directly because UpdateRainAmount would return early, _lastRainAmount having just been
  // set to this amount.
  ApplyRain(rain);
  rainMaterials_ = CollectMaterials(renderers);
  if (auto* streaks = simpleRainManager.get()) streaks->m_rainMaterials = rainMaterials_;
  windshieldMaterials_.clear();
  MaterialRef glass = RuntimeMaterial::Own(windshieldRenderer.get());
  for (const auto& surface : windshieldRains) {
    if (!surface) continue;
    surface->m_RainMaterial = glass;
    // One entry per surface, all the same material, or null when the renderer has none;
    // SetMaterialWetness skips null.
    windshieldMaterials_.push_back(glass);
  }
  if (auto* wiping = wipers.get()) {
    WindshieldEffects::WipersMaterialTexture target;
    target.material = windshieldMaterials_.empty() ? nullptr : windshieldMaterials_[0];
    target.textureName = "_WipersTexture";
    target.useCustomName = true;
    wiping->texturesToSet = {target};
  }
  // Comes after the material list is handed over, since Initialize writes the first directions
  // into those materials.
  if (auto* streaks = simpleRainManager.get()) streaks->Initialize();
}

void RainObject::UpdateRainAmount(float rain) {
  if (rain == _lastRainAmount) return;
  _lastRainAmount = rain;
  ApplyRain(rain);
}

void RainObject::ApplyRain(float rain) {
  currentRainAmount_ = rain;
  for (const auto& ref : windshieldRains) {
    auto* surface = ref.get();
    if (!surface) continue;
    surface->m_SpawnAmount = dropletsSpawnAmountCurve.Evaluate(rain);
    // With the default curve no rain gives a rate of 0, which is raised to 0.001.
    surface->m_SpawnRate = std::max(dropletsSpawnRateCurve.Evaluate(rain), 0.001f);
    surface->UpdateShaderValues();
  }
}

void RainObject::Update() {
  float rain = Weather::WeatherManager::Instance()->Rain();
  if (auto* cover = rainOcclusion.get()) rain *= 1 - cover->Occlusion();
  // Sets currentRainAmount_, the target used next, so it comes first. Rain 0.8 under 0.75 cover
  // gives 0.2.
  UpdateRainAmount(rain);
  currentMaterialsRainAmount_ = NextWetness(currentMaterialsRainAmount_, currentRainAmount_, engine::Time::deltaTime());
  SetMaterialWetness(currentMaterialsRainAmount_);
}

void RainObject::SetMaterialWetness(float wetness) {
  static const int amountId = Material::PropertyToID(RainAmountProperty);
  static const int strengthId = Material::PropertyToID(RainStrengthProperty);
  bool visible = wetness > VisibleThreshold;
  _needsBlur = visible && useRainShaders_;
  isRainVisibleOnWindshield_ = visible && useRainShaders_ && useRainWindshield_;
  // Before the start routine has run both lists are empty; nothing to wet yet.
  for (const auto& material : rainMaterials_) {
    if (!material) continue;
    material->SetFloat(amountId, wetness);
    if (_needsBlur)
      material->EnableKeyword(RainKeyword);
    else
      material->DisableKeyword(RainKeyword);
  }
  for (const auto& material : windshieldMaterials_) {
    if (!material) continue;
    // The roots lift low values so light rain already shows on the glass: wetness 0.25 gives 0.5
    // here and about 0.79 for the strength.
    material->SetFloat(amountId, std::pow(wetness, 0.5f));
    material->SetFloat(strengthId, std::pow(wetness, 1.0f / 6.0f));
    if (isRainVisibleOnWindshield_)
      material->EnableKeyword(RainKeyword);
    else
      material->DisableKeyword(RainKeyword);
  }
}

void RainObject::LateUpdate() {
  const auto& all = Instances();
  // One car decides for all; once disabled it leaves the list and the next enabled car takes over.
  if (all.empty() || all.front() != this) return;
  bool any = false;
  for (const RainObject* car : all) any = any || car->_needsBlur;
  WindshieldBlurSwitch::Enabled = any;
}
