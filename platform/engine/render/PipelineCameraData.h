#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::render {

/// A base camera renders the scene; an overlay camera draws on top of a base camera's image.
enum class CameraRenderType { Base = 0, Overlay = 1 };
enum class AntialiasingMode { None = 0, FastApproximateAntialiasing = 1, SubpixelMorphologicalAntiAliasing = 2,
                              TemporalAntiAliasing = 3 };
enum class AntialiasingQuality { Low = 0, Medium = 1, High = 2 };
/// When the camera's volume stack is evaluated again.
enum class VolumeFrameworkUpdateMode { EveryFrame = 0, ViaScripting = 1, UsePipelineSettings = 2 };

/// The render pipeline's extra data on a camera object.
class PipelineCameraData : public Component {
 public:
  /// Asks the pipeline to drop the camera's frame history (motion vectors, temporal effects)
  /// for the next frame, after the camera jumped.
  bool resetHistory = false;
  /// Post-processing volumes apply to this camera.
  bool renderPostProcessing = true;
  CameraRenderType renderType = CameraRenderType::Base;
  AntialiasingMode antialiasing = AntialiasingMode::None;
  AntialiasingQuality antialiasingQuality = AntialiasingQuality::High;
  bool requiresDepthTexture = false;
  /// The opaque colour copy after the opaque objects.
  bool requiresColorTexture = false;
  bool renderShadows = true;
  bool stopNaN = false;
  bool dithering = false;
  bool allowXRRendering = true;
  /// Layers whose volumes reach the camera, one bit per layer (default: the first layer only).
  int volumeLayerMask = 1;
  /// Where local volumes are measured from; the camera's own transform when empty.
  Ref<Transform> volumeTrigger;
  VolumeFrameworkUpdateMode volumeFrameworkUpdateMode = VolumeFrameworkUpdateMode::UsePipelineSettings;

  /// The pipeline asset's renderer this camera uses; -1 (the default) picks the asset's default.
  int rendererIndex() const { return rendererIndex_; }
  void SetRenderer(int index) { rendererIndex_ = index < -1 ? -1 : index; }

 private:
  int rendererIndex_ = -1;
};

}  // namespace engine::render
