#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

/// The game template's properties asset (resource "LN_LanerunnerProperties"): scoring rates and
/// thresholds, the clips of the race and menus and the traffic cars' layer.
class LN_LanerunnerProperties {
 public:
  int minimumSpeedForGainScore = 80;
  int minimumSpeedForHighSpeed = 100;
  int minimumCollisionForGameOver = 4;
  int totalDistanceMoneyMP = 360;
  int totalNearMissMoneyMP = 30;
  int totalOverspeedMoneyMP = 20;
  int totalOppositeDirectionMP = 30;
  int initialMoney = 10000;
  /// Path of the explosion's object template in the addressable catalogue; empty for none.
  std::string explosionEffect;
  std::vector<engine::audio::AudioClip> mainMenuClips;
  std::vector<engine::audio::AudioClip> gameplayClips;
  engine::audio::AudioClip buttonClickAudioClip;
  engine::audio::AudioClip labelSlideAudioClip;
  engine::audio::AudioClip nearMissAudioClip;
  engine::audio::AudioClip countingPointsAudioClip;
  engine::audio::AudioClip sirenAudioClip;
  engine::audio::AudioClip bombTimerAudioClip;
  engine::audio::AudioClip hornClip;
  /// A mask of one layer: the traffic cars'.
  int trafficCarsLayer = 1 << 9;

  template <class V>
  void Fields(V& v) {
    v("minimumSpeedForGainScore", minimumSpeedForGainScore);
    v("minimumSpeedForHighSpeed", minimumSpeedForHighSpeed);
    v("minimumCollisionForGameOver", minimumCollisionForGameOver);
    v("totalDistanceMoneyMP", totalDistanceMoneyMP);
    v("totalNearMissMoneyMP", totalNearMissMoneyMP);
    v("totalOverspeedMoneyMP", totalOverspeedMoneyMP);
    v("totalOppositeDirectionMP", totalOppositeDirectionMP);
    v("initialMoney", initialMoney);
    v("explosionEffect", explosionEffect);
    v("mainMenuClips", mainMenuClips);
    v("gameplayClips", gameplayClips);
    v("buttonClickAudioClip", buttonClickAudioClip);
    v("labelSlideAudioClip", labelSlideAudioClip);
    v("nearMissAudioClip", nearMissAudioClip);
    v("countingPointsAudioClip", countingPointsAudioClip);
    v("sirenAudioClip", sirenAudioClip);
    v("bombTimerAudioClip", bombTimerAudioClip);
    v("hornClip", hornClip);
    v("trafficCarsLayer", trafficCarsLayer);
  }

  /// The asset, loaded once and cached; null when the resource is missing.
  static std::shared_ptr<const LN_LanerunnerProperties> Instance();
  /// A clip of the asset as a source can play it; null for an unnamed clip.
  static engine::audio::AudioClipRef Clip(const engine::audio::AudioClip& clip);
};
