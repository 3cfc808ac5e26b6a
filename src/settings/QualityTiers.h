#pragma once

/// What each quality tier (0 potato .. 5 extreme) switches. Pure rules; SettingsManager applies them.
class QualityTiers {
 public:
  static constexpr int kLowest = 0;
  static constexpr int kHighest = 5;

  /// Shader quality level 0, 0, 1, 1, 2, 2 for tiers 0..5; 2 for any other value.
  static int ShaderQuality(int tier);
  /// "_QUALITY_LOW" (0), "_QUALITY_MEDIUM" (1), "_QUALITY_HIGH" (anything else).
  static const char* ShaderQualityKeyword(int shaderQuality);
  /// Tyre-particle amount 0, 0, 0.4, 0.65, 1.0, 1.15; a tier outside 0..5 counts as 5.
  static float TyreParticleAmount(int tier);
  static bool Vignette(int tier) { return tier >= 4; }
  /// Reflections can be chosen only above tier 3; below, the choice is forced off.
  static bool ReflectionsFree(int tier) { return tier > 3; }
  /// How many blur choices the tier offers (-1 = all).
  static int BlurMaxAllowed(int tier) { return tier < 2 ? 1 : (tier == 2 ? 2 : -1); }
  /// The stored blur choice capped by the tier (0 or 1).
  static int CapBlur(int tier, int blurIndex);
  static bool UseRainShaders(int tier) { return tier > 2; }
  static bool UseRainDrops(int tier) { return tier > 2; }
  static bool UseLowQualityRainDrops(int tier) { return tier < 3; }
  /// The windshield rain needs compute shaders and at least tier 2.
  static bool UseRainWindshield(int tier, bool computeSupported) { return tier >= 2 && computeSupported; }
};
