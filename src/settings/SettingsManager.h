#pragma once

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Slider;
}  // namespace engine
class DeviceGraphicsSettings;
class ToggleGroupIndexer;

/// The settings screen: every player setting with its key, default and effect, and the device
/// quality tiers. Each screen shows the stored values; the start scene's one applies them once.
class SettingsManager : public engine::MonoBehaviour {
 public:
  /// The tier used when the GPU lists do not say.
  static constexpr int DefaultQuality = 3;
  static constexpr const char* AutoMaxQualityKey = "AutoMaxQuality";
  /// Stored keys of the settings that other screens and the program read too.
  static constexpr const char* QualityKey = "Quality";
  static constexpr const char* ControlsKey = "Controls";
  static constexpr const char* SelTransKey = "SelTrans";
  static constexpr const char* SelBehavKey = "SelBehav";
  static constexpr const char* ContrSensKey = "ContrSens";
  static constexpr const char* ReflQualityKey = "ReflQuality";
  static constexpr const char* BlurSetKey = "BlurSet";
  static constexpr const char* FramerateKey = "Framerate";
  static constexpr const char* FpsCounterKey = "FpsCounter";
  static constexpr const char* LanguageKey = "Language";

  /// The tier stored under "Quality", or the device's default tier when nothing is stored.
  static int GetSelectedQuality();
  /// The device tier settings, created (and initialised) on first read.
  static DeviceGraphicsSettings& DeviceSettings();
  static int DefaultDeviceQuality();
  static int MaxDeviceQuality();
  /// True on the desktop edition of the platform's games service (any failure reads as false).
  static bool IsGooglePlayGamesPC();

  /// Shader quality 0..2 of a tier (2 outside 0..5).
  static int GetShaderQuality(int tier);
  static std::string GetShaderQualityKeyword(int level);
  /// Disables the other two quality keywords globally, then enables this level's one.
  static void SetShaderQuality(int level);
  /// Load-time hook (before the first scene): applies the current engine level's keyword and
  /// follows every later level change.
  static void InitShaderQuality();
  static void OnQualityLevelChanged(int previous, int current);

  /// Last driving-behaviour index set.
  static int SelectedBehaviour;
  /// "AutoMaxQuality" is 1 (default 1).
  static bool PhotoAutoMaxQuality();
  /// "Vibration" is 1 (default 1).
  static bool VibrationEnabled();
  static bool CanUseRainShaders() { return GetSelectedQuality() > 2; }
  static bool CanUseRainDrops() { return GetSelectedQuality() > 2; }
  static bool CanUseHighQualityRainDrops() { return GetSelectedQuality() > 2; }
  static bool CanUseRainWindshield() { return GetSelectedQuality() > 1; }
  static bool CanUseDualReflectionProbes() { return GetSelectedQuality() > 3; }

  /// Shows the stored values on the controls; with `firstScene`, applies them.
  void Awake() override;

  /// Switches the engine to the tier and stores it with the flags the tier implies.
  void SetQuality(int tier);
  /// Same as SetQuality.
  void SetQualityWithCheck(int tier) { SetQuality(tier); }
  /// Stores the reflection choice; forced to 0 at tier 3 or below.
  void SetReflectionQuality(int index);
  /// Stores the blur choice as "BlurSet" and "CBlur", capped by the tier.
  void SetBlur(int index);
  /// Stores the steering sensitivity as "ContrSens" and scales every behaviour's steering and the tilt with it.
  void SetControlsSens(float value);

  /// -1 leaves the localisation's choice; an index outside the locale list is refused.
  void SetLanguage(int index);
  void SetUnits(int unit);
  void SetFpsCounter(int mode);
  /// Stores the frame-rate index and asks the display for that rate (truncated to whole Hz).
  void SetFps(int index);
  void SetBehaviour(int index);
  /// 0 touch buttons, 1 steering wheel, 2 tilt.
  void SetControls(int index);
  /// 0 automatic, anything else manual.
  void SetTransmission(int index);
  /// Master volume 0..100; stored truncated.
  void SetSound(float value);
  void SetPhotoAutoMaxQuality(int index);
  void SetVibration(int index);
  void SetHideTouchControls(int mode);

  /// The display rates the frame-rate plug-in offers; the current display rate when it fails.
  static std::vector<float> GetRefreshRates();
  /// The plug-in's rates with 30 and 60 added when missing (sorted only then).
  static std::vector<float> GetRefreshRatesFilled();
  /// Shows one frame-rate toggle per offered rate, labelled in whole Hz.
  void SetupAvailableFps();
  /// Where the system locale stands in the locale list (0 when it cannot be found).
  static int GetSelectedLocale();

  /// The settings screen of the start scene applies the stored settings once at start.
  bool firstScene = false;
  engine::Ref<ToggleGroupIndexer> language, units, fpsCounter, vibration, quality, reflectionQuality;
  engine::Ref<engine::CanvasGroup> reflectionGroup;
  engine::Ref<ToggleGroupIndexer> fps, blur, autoMaxQuality, behaviour, controls, transmission;
  engine::Ref<engine::Slider> sensitivity;
  engine::Ref<ToggleGroupIndexer> hideTouchControls;
  engine::Ref<engine::Slider> generalSound;

 private:
  void ShowStoredValues();
  void ApplyStoredValues();
};
