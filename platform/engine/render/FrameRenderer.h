#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/CameraData.h"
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

/// What one headless render of a camera would have done. Pointers in it are only good while
/// the camera and the passes live.
struct FrameRecord {
  CameraData cameraData;
  /// In the order they run (by event, then as enqueued).
  std::vector<EnqueuedPass> enqueued;
  /// Some pass samples the camera colour, so the camera drew into an intermediate texture.
  bool intermediateColor = false;
  std::vector<RecordedPass> passes;
  /// The camera colour once every pass ran.
  std::string cameraColor;
  /// The camera's own command buffers that ran, in their order.
  std::vector<std::string> commandBuffers;
};

/// The pipeline's renderer for one camera at a time. Nothing is drawn; a render records which
/// passes the features of the camera's renderer enqueued and what those passes declared and drew.
class FrameRenderer {
 public:
  static constexpr const char* TargetColorName = "_CameraTargetAttachment";
  static constexpr const char* IntermediateColorName = "_CameraColorAttachmentA";
  static constexpr const char* DepthName = "_CameraDepthAttachment";

  /// Adds a feature to a renderer of the active pipeline asset (-1: its default renderer) and
  /// creates it, as loading the asset would. Nothing without an asset or such a renderer.
  static void AddFeature(std::shared_ptr<RenderFeature> feature, int rendererIndex = -1);
  /// Takes the feature out of every renderer of the active asset and disposes it.
  static void RemoveFeature(const RenderFeature* feature);
  /// The default renderer's features (empty without an active asset).
  static const std::vector<std::shared_ptr<RenderFeature>>& features();

  /// Renders the camera once between the begin-camera and end-camera notifications: each active
  /// feature of its renderer enqueues passes, which are recorded into one graph in the order of
  /// their events and executed.
  static FrameRecord Render(const Camera& camera);
  /// Renders one face of a cube render (the camera's view already turned to it).
  static FrameRecord RenderFace(const Camera& camera, int face);
  /// What the latest frame that rendered anything rendered, in order: the frame's cameras and
  /// any camera rendered on request (cube faces included).
  static const std::vector<FrameRecord>& lastFrame();

  void EnqueuePass(RenderPass* pass);
  const CameraData& cameraData() const { return cameraData_; }

 private:
  friend class RenderPipelineManager;
  /// The render the pipeline runs each frame: the record lives in storage kept for the next
  /// render at the same depth, so a warm frame allocates nothing.
  static const FrameRecord& RenderInFrame(const Camera& camera, int face = -1);
  static void Record(const FrameRecord& frame);
  std::vector<RenderPass*> queue_;
  CameraData cameraData_;
};

}  // namespace engine::render
