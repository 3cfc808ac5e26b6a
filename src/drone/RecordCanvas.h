#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

/// Fades a canvas group with record mode: record-only groups show while recording, ordinary ones hide.
class RecordCanvas : public engine::MonoBehaviour {
 public:
  bool isRecordObject = false;
  engine::Ref<engine::CanvasGroup> target;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();
};
