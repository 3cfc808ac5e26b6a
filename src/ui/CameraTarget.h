#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"

/// The 3D camera that full-screen panels blank while they cover it.
class CameraTarget : public engine::MonoBehaviour {
 public:
  /// The latest one created; none once it is destroyed.
  static CameraTarget* Instance();

  engine::Ref<engine::render::Camera> camera;
  /// Open blockers, never below 0.
  int count = 0;
  engine::Ref<engine::render::PipelineCameraData> data;
  int initialLayerMask = -1;
  bool initialPostProcess = true;

  void Awake() override;
  void Add();
  void Remove();
  /// Blank while any blocker is open; the recorded mask and post-processing otherwise.
  void UpdateCamera();
};
