#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine::render {
class Camera;
class LensFlare;
class Light;
class Renderer;
}  // namespace engine::render
namespace engine::vehicle {
class VehicleLights;
}

/// A further renderer that glows with a lamp.
struct Kinemo_EmissiveRenderer {
  engine::Ref<engine::render::Renderer> emissiveRenderer;
  int emissiveMaterialIndex = 0;
  /// The working copy, made on first use.
  engine::render::MaterialRef emissiveMaterial;
  engine::Color emissiveColor = engine::Color::white();
  std::string shaderKeywordEmissionEnable = "_EMISSION";
  std::string shaderKeywordEmissionColor = "_EmissionColor";
};

/// One lamp of a car: turns the car's light states into its light's intensity, with fading,
/// headlight flashes, blinking, glowing materials, a lens flare and breakage on impacts.
class Kinemo_Light : public engine::vehicle::VehicleComponent {
 public:
  enum class LightType {
    Headlight_LowBeam = 0,
    Headlight_HighBeam = 1,
    Brakelight = 2,
    Taillight = 3,
    Reverselight = 4,
    IndicatorLeftLight = 5,
    IndicatorRightLight = 6,
  };

  LightType lightType = LightType::Headlight_LowBeam;
  int lightRendererMode = 0;
  bool overrideRenderMode = false;
  /// Intensity when lit.
  float intensity = 1;
  /// Fading speed factor.
  float smoothness = 0.5f;
  /// Sequential indicator: lit the whole blink cycle while the lamp's shader sweeps.
  bool useShaderAnimation = false;
  float indicatorSpeed = 1;
  float indicatorBeforeTime = 0;
  engine::Ref<engine::render::Renderer> emissiveRenderer;
  bool useMaterialEmission = false;
  int emissiveMaterialIndex = 0;
  engine::Color emissiveColor = engine::Color::white();
  std::string shaderKeywordEmissionEnable = "_EMISSION";
  std::string shaderKeywordEmissionColor = "_EmissionColor";
  std::vector<Kinemo_EmissiveRenderer> additionalEmissiveRenderers;
  bool useLensFlares = true;
  float flareBrightness = 1.5f;
  bool isBreakable = true;
  float strength = 100;
  int breakPoint = 35;

  engine::render::Light* LightSource();
  engine::vehicle::VehicleLights* Lights();
  void FindMainCamera();
  bool broken() const { return broken_; }
  float finalFlareBrightness() const { return finalFlareBrightness_; }
  engine::Color GetLightColor();
  void SetLightColor(const engine::Color& color);
  /// Target intensity of this lamp for the car's light states (before breakage and fading).
  float TargetIntensity(const engine::vehicle::VehicleLights& lights, bool lightsFlash, float current) const;
  /// Flare brightness for the off-axis angle in degrees and the distance to the camera, at least 0.
  static float FlareBrightness(float angle, float distance, float flareBrightness);

  void OnCollision(float impulse) override;
  void OnRepair() override;
  void Reload() override;
  void Start() override;
  void Update() override;
  /// Editor check of the configuration: fills black colours and empty keywords of the records.
  void OnValidate();

 private:
  void UpdateEmission(float lit, float timer);
  void UpdateFlare(float lit);
  static void SwitchEmission(engine::render::Renderer& renderer, int index, engine::render::MaterialRef& working,
                             engine::Color& color, const std::string& colorProperty, float lit);

  engine::Ref<engine::render::Light> _lightSource;
  engine::render::MaterialRef emissiveMaterial;
  engine::Ref<engine::render::LensFlare> lensFlare_SRP;
  engine::Ref<engine::render::Camera> mainCam;
  float finalFlareBrightness_ = 0;
  float orgStrength = 100;
  float cameraLookupLeft_ = 0;
  bool broken_ = false;
};
