#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ReflectionProbe.h"

/// Moves a static reflection probe along Z in whole steps, so the copy of its slot whose cull
/// plane is nearest the camera holds it.
class ReflectionProbeTeleport : public engine::MonoBehaviour {
 public:
  float distance = 2220.001f;
  float cullOffset = 0;
  engine::Ref<engine::render::ReflectionProbe> nextProbe;
  engine::Ref<engine::render::ReflectionProbe> probe;
  float initialPosition = 0;
  float initialOffsetZ = 0;

  /// The steps k from the cull plane to the camera, a tie going to the even step.
  static float StepsToCamera(float cameraZ, float plane, float distance);
  /// Scene building: the cull plane moves back to where the next probe starts blending.
  void SetAuto();

  void Start() override;
  void LateUpdate() override;
};
