#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

/// Enlarges the record button while recording.
class RecordModeButton : public engine::MonoBehaviour {
 public:
  float scaleMultiply = 4;
  /// True: initialScale is set by the scene instead of read from the object.
  bool manualScale = false;
  engine::Vector3 initialScale = engine::Vector3::one();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();
};
