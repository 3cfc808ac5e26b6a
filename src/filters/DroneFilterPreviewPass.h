#pragma once

#include <string>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderPass.h"

/// The preview's two passes: Tap copies the source camera's view (colour before the filters and
/// post-processing, and depth, cropped to the tile's aspect) into the tap textures; Replay draws
/// the tap into the preview camera's colour and depth, so its post-processing and filters run on it.
class DroneFilterPreviewPass : public engine::render::RenderPass {
 public:
  enum class Mode { Tap = 0, Replay = 1 };
  static constexpr int TapColourPass = 0;
  static constexpr int TapDepthPass = 1;
  static constexpr int ReplayPass = 2;

  struct PassData {
    engine::render::Material* material = nullptr;
    engine::render::MaterialPropertyBlock* block = nullptr;
    int pass = 0;
    engine::render::TextureHandle source, depth, tapColor, tapDepth;
  };

  /// `material`: the preview shader's, shared by both modes; not owned.
  DroneFilterPreviewPass(Mode mode, engine::render::MaterialRef material);

  Mode mode() const { return _mode; }
  void RecordRenderGraph(engine::render::RenderGraph& graph, engine::render::FrameResources& frame) override;
  static void Execute(const PassData& data, engine::render::RasterCommands& commands);

 private:
  void RecordTap(engine::render::RenderGraph& graph, engine::render::FrameResources& frame);
  void RecordReplay(engine::render::RenderGraph& graph, engine::render::FrameResources& frame);

  Mode _mode;
  engine::render::MaterialRef _material;
  engine::render::MaterialPropertyBlock _block;
};
