#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

/// The hand-off between the filter preview and the filter feature: which camera is tapped,
/// which camera replays the tap into tiles, and where the tap textures are. One per process.
class DroneFilterPreviewLink {
 public:
  static engine::Ref<engine::render::Camera> SourceCamera;
  static engine::Ref<engine::render::Camera> PreviewCamera;
  static engine::render::RenderTextureRef TapColor;
  static engine::render::RenderTextureRef TapDepth;
  /// The source image's region copied into the tap: (width fraction, height fraction, x, y).
  static engine::Vector4 TapCrop;
  static bool TapRequested;
  static int LastTapFrame;
  /// The least pixel scale of the filters on the preview camera.
  static float PreviewPixelScale;

  static bool TapReady() { return TapRequested && SourceCamera && TapColor && TapDepth; }
  /// Forgets the cameras and the tap textures and withdraws the request.
  static void Clear();
  /// Puts the crop back to the whole image (after an in-place code reload).
  static void ResetForDomainReload();
};
