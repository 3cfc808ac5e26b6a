#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

/// Shows an object with record mode: record-only objects while recording, ordinary ones otherwise.
class RecordTarget : public engine::MonoBehaviour {
 public:
  bool isRecordObject = false;
  engine::Ref<engine::GameObject> target;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();
};
