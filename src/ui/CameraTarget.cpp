/*
 * Counts open blockers and blanks the camera while the count is above zero, then puts back the
 * settings recorded in Awake.
 */
#include "ui/CameraTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"

namespace {

engine::Ref<CameraTarget>& Current() {
  // Function-local, so it exists as soon as Awake or the reset callback first asks for it.
  static engine::Ref<CameraTarget> current;
  return current;
}

const bool registered = engine::OnReset([] { Current().reset(); });

}  // namespace

CameraTarget* CameraTarget::Instance() { return Current().get(); }

void CameraTarget::Awake() {
  Current() = engine::Ref<CameraTarget>(this);
  if (!camera) camera = GetComponent<engine::render::Camera>();
  data = GetComponent<engine::render::PipelineCameraData>();
  if (data) initialPostProcess = data->renderPostProcessing;
  if (camera) initialLayerMask = camera->cullingMask;
}

void CameraTarget::Add() {
  count += 1;
  UpdateCamera();
}

void CameraTarget::Remove() {
  // An unmatched Remove stays at 0, so the next Add still blanks the camera.
  count = std::max(0, count - 1);
  UpdateCamera();
}

void CameraTarget::UpdateCamera() {
  const bool blocked = count > 0;
  if (data) data->renderPostProcessing = blocked ? false : initialPostProcess;
  if (camera) camera->cullingMask = blocked ? 0 : initialLayerMask;
}
