#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"

class DeviceGraphicsSettings;

/// The player's settings and the device quality tiers. This holds the tier half: the device's
/// default and maximum tier, the selected tier, and what choosing a tier stores and switches.
class SettingsManager : public engine::MonoBehaviour {
 public:
  /// The tier used when the GPU lists do not say.
  static constexpr int DefaultQuality = 3;
  static constexpr const char* AutoMaxQualityKey = "AutoMaxQuality";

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

  /// The settings screen of the start scene applies the stored settings once at start.
  bool firstScene = false;
};
