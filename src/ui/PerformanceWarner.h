#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/ui/Text.h"

/// Invites the player to lower the graphics quality after a few net slow seconds.
class PerformanceWarner : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> _text;
  engine::LocalizedPhrase _lowPerformanceText;
  /// A second with this many frames or fewer counts as slow.
  int _fpsThreshold = 24;
  /// Net slow seconds before the warning shows.
  int _timeThreshold = 3;
  int _count = 0;
  float _time = 0;
  /// Net slow seconds, 0..10.
  float _lowPerformanceTime = 0;

  void Update() override;
};
