#pragma once

#include "engine/core/MonoBehaviour.h"

/// Plays the count-down animation (trigger "Count") when the race controller starts counting.
class LN_UICountDown : public engine::MonoBehaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CountDownStarted();
};
