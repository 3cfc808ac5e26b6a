/*
 * Defines the preview state shared across the process and registers, during static initialisation,
 * a callback that puts it back to its starting values.
 */
#include "filters/DroneFilterPreviewLink.h"

#include "engine/core/Reset.h"

using engine::Ref;
using engine::Vector4;
using engine::render::Camera;
using engine::render::RenderTextureRef;

Ref<Camera> DroneFilterPreviewLink::SourceCamera;
Ref<Camera> DroneFilterPreviewLink::PreviewCamera;
RenderTextureRef DroneFilterPreviewLink::TapColor;
RenderTextureRef DroneFilterPreviewLink::TapDepth;
Vector4 DroneFilterPreviewLink::TapCrop{1, 1, 0, 0};
bool DroneFilterPreviewLink::TapRequested = false;
int DroneFilterPreviewLink::LastTapFrame = -1;
float DroneFilterPreviewLink::PreviewPixelScale = 1;

namespace {
// Clear leaves the crop, the last tap frame and the pixel scale as they are, so the callback
// restores those three itself.
const bool registered = engine::OnReset([] {
  DroneFilterPreviewLink::Clear();
  DroneFilterPreviewLink::TapCrop = {1, 1, 0, 0};
  DroneFilterPreviewLink::LastTapFrame = -1;
  DroneFilterPreviewLink::PreviewPixelScale = 1;
});
}  // namespace

void DroneFilterPreviewLink::Clear() {
  SourceCamera = {};
  PreviewCamera = {};
  TapColor.reset();
  TapDepth.reset();
  TapRequested = false;
}

void DroneFilterPreviewLink::ResetForDomainReload() { TapCrop = {1, 1, 0, 0}; }
