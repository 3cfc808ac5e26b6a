#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/render/RenderPass.h"
#include "filters/DroneFilterEffect.h"

class FilterVolumeStack;

/// Draws one chain of looks for a camera frame: each active look into a new full-size texture
/// that becomes the camera colour; the blur-chain looks through a quarter-size separable blur.
class DroneFilterPass : public engine::render::RenderPass {
 public:
  static constexpr float ReferenceHeight = 1080.0f;
  static constexpr int BlurDownsample = 4;
  static constexpr float BlurTapsPerRadius = 4.0f;
  static constexpr int PrefilterPass = 0;
  static constexpr int BlurPass = 1;
  static constexpr int CompositePass = 2;

  /// One recorded draw.
  struct PassData {
    engine::render::Material* material = nullptr;
    engine::render::MaterialPropertyBlock* block = nullptr;
    std::string sampler;
    int pass = 0;
    engine::render::TextureHandle source, depth, blur;
    engine::Vector4 blurDir;
    int depthWidth = 0, depthHeight = 0;
  };

  /// `effects`: the feature's list for this chain, in drawing order; not owned.
  DroneFilterPass(std::string name, engine::render::RenderPassEvent event, std::vector<DroneFilterEffect*> effects);

  /// Picks the looks whose components are active in the stack; true when any is.
  bool Prepare(FilterVolumeStack& stack);
  void RecordRenderGraph(engine::render::RenderGraph& graph, engine::render::FrameResources& frame) override;
  /// The render function of every recorded draw.
  static void Execute(const PassData& data, engine::render::RasterCommands& commands);

  /// The step between blur taps, in quarter-size texels, never below half a texel.
  static float BlurStep(float pixelScale, float radius);
  /// Pixel-sized settings scale with the image: min(w, h) / 1080.
  static float PixelScale(int width, int height);

  const std::vector<DroneFilterEffect*>& active() const { return _active; }
  bool needsDepth() const { return _needsDepth; }

 private:
  void AddDraw(engine::render::RenderGraph& graph, const std::string& name, DroneFilterEffect& effect, int pass,
               const engine::render::TextureHandle& source, const engine::render::TextureHandle& destination,
               const engine::render::TextureHandle& depth, const engine::render::TextureHandle& blur,
               const engine::Vector4& blurDir);

  std::vector<DroneFilterEffect*> _effects;
  std::vector<DroneFilterEffect*> _active;
  bool _needsDepth = false;
};
