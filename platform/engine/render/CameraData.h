#pragma once

#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/RenderGraph.h"

namespace engine::render {

class RenderPipelineAsset;

/// The pipeline's view of the camera being rendered, as features and passes see it.
struct CameraData {
  const Camera* camera = nullptr;
  CameraType cameraType = CameraType::Game;
  CameraRenderType renderType = CameraRenderType::Base;
  /// The camera renders into a depth-only texture (a shadow or depth capture).
  bool isRenderingOffscreenDepth = false;
  bool postProcessEnabled = true;
  /// The renderer of the pipeline asset the camera rendered with.
  int rendererIndex = 0;
  AntialiasingMode antialiasing = AntialiasingMode::None;
  AntialiasingQuality antialiasingQuality = AntialiasingQuality::High;
  bool requiresDepthTexture = false;
  bool requiresOpaqueTexture = false;
  bool renderShadows = true;
  bool isHdrEnabled = false;
  /// The asset's render scale where the camera draws to the screen, else 1.
  float renderScale = 1;
  /// The camera colour as the frame makes it: scaled size, sample count and format.
  TextureDesc cameraTargetDescriptor;
  /// The texture the camera renders into; null for the screen.
  RenderTextureRef targetTexture;
  /// The cube face being drawn (CubemapFace) in a cube render; -1 otherwise.
  int cubemapFace = -1;

  /// What the camera's settings, its pipeline data and the asset (may be null) make of it.
  static CameraData Resolve(const Camera& camera, const RenderPipelineAsset* asset);
};

}  // namespace engine::render
