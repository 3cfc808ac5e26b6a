/*
 * Maps a quality tier to its shader level, particle amount and blur cap with plain switches and no
 * state.
 */
#include "settings/QualityTiers.h"

int QualityTiers::ShaderQuality(int tier) {
  switch (tier) {
    case 0:
    case 1:
      return 0;
    case 2:
    case 3:
      return 1;
    default:
      return 2;
  }
}

const char* QualityTiers::ShaderQualityKeyword(int shaderQuality) {
  switch (shaderQuality) {
    case 0:
      return "_QUALITY_LOW";
    case 1:
      return "_QUALITY_MEDIUM";
    default:
      return "_QUALITY_HIGH";
  }
}

float QualityTiers::TyreParticleAmount(int tier) {
  switch (tier) {
    case 0:
    case 1:
      return 0.0f;
    case 2:
      return 0.4f;
    case 3:
      return 0.65f;
    case 4:
      return 1.0f;
    default:
      return 1.15f;
  }
}

// Tiers 0 and 1 switch blur off; above them a positive index counts as 1, so tier 3 with index 2
// gives 1.
int QualityTiers::CapBlur(int tier, int blurIndex) {
  int value = blurIndex > 0 ? 1 : 0;
  if (tier <= 1) return 0;
  return value;
}
