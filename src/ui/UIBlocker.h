#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

class CameraTarget;

/// A full-screen panel: while it is enabled the 3D camera under it draws nothing.
class UIBlocker : public engine::MonoBehaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The camera this panel blocked, so the block is lifted there even if another camera took over.
  engine::Ref<CameraTarget> blocked_;
};
