#pragma once

#include <string>

#include "engine/render/FrameData.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderGraph.h"
#include "engine/render/RenderPassEvent.h"

namespace engine::render {

/// Extra camera textures a pass asks the renderer to prepare.
enum class PassInput { None = 0, Depth = 1, Normal = 2, Color = 4, Motion = 8 };

struct CameraData;

/// The camera textures of the frame being recorded; a pass may replace the colour.
struct FrameResources {
  TextureHandle cameraColor;
  TextureHandle cameraDepth;
  /// The camera being rendered; set for every pass the renderer records.
  const CameraData* cameraData = nullptr;
  /// The active colour is the screen itself (no pass asked for an intermediate texture and the
  /// camera has no target texture), which passes cannot sample.
  bool isActiveTargetBackBuffer = false;
  /// Records passes of this camera's frame share.
  FrameData frameData;
};

/// A custom pass a render feature puts into a camera's frame.
class RenderPass {
 public:
  virtual ~RenderPass() = default;

  std::string profilingName;
  RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
  /// The pass samples the camera colour, so the camera draws into an intermediate texture
  /// instead of straight to the screen.
  bool requiresIntermediateTexture = false;

  void ConfigureInput(PassInput input) { input_ = input; }
  PassInput input() const { return input_; }

  virtual void RecordRenderGraph(RenderGraph& graph, FrameResources& frame) = 0;

 private:
  PassInput input_ = PassInput::None;
};

}  // namespace engine::render
