#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderGraph.h"
#include "engine/render/RenderPass.h"

namespace engine::render {

class Camera;
class RenderFeature;

/// A pass as it was enqueued for a camera.
struct EnqueuedPass {
  const RenderPass* pass = nullptr;
  std::string name;
  RenderPassEvent event = RenderPassEvent::AfterRenderingOpaques;
  PassInput input = PassInput::None;
};

/// What one headless render of a camera would have done.
struct FrameRecord {
  /// In the order they run (by event, then as enqueued).
  std::vector<EnqueuedPass> enqueued;
  /// Some pass samples the camera colour, so the camera drew into an intermediate texture.
  bool intermediateColor = false;
  std::vector<RecordedPass> passes;
  /// The camera colour once every pass ran.
  std::string cameraColor;
};

/// The pipeline's renderer for one camera at a time. Nothing is drawn; a render records which
/// passes the features enqueued and what those passes declared and drew.
class FrameRenderer {
 public:
  static constexpr const char* TargetColorName = "_CameraTargetAttachment";
  static constexpr const char* IntermediateColorName = "_CameraColorAttachmentA";
  static constexpr const char* DepthName = "_CameraDepthAttachment";

  /// Adds a feature to the pipeline and creates it, as loading the pipeline asset would.
  static void AddFeature(std::shared_ptr<RenderFeature> feature);
  static void RemoveFeature(const RenderFeature* feature);
  static const std::vector<std::shared_ptr<RenderFeature>>& features();

  /// Renders the camera once: each active feature enqueues its passes, which are recorded into
  /// one graph in the order of their events and executed.
  static FrameRecord Render(const Camera& camera);

  void EnqueuePass(RenderPass* pass);

 private:
  std::vector<RenderPass*> queue_;
};

}  // namespace engine::render
