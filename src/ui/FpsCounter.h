#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// The frame-rate label the player switches on in the settings; kept across scenes, one per process.
class FpsCounter : public engine::MonoBehaviour {
 public:
  static FpsCounter* Instance();
  /// The label is on.
  static bool debugMode;

  engine::Ref<engine::Text> text;
  int count = 0;
  /// Seconds of scaled time counted.
  float time = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};
