#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RasterCommands.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

struct TextureDesc {
  int width = 0, height = 0;
  GraphicsFormat colorFormat = GraphicsFormat::R8G8B8A8_SRGB;
  GraphicsFormat depthStencilFormat = GraphicsFormat::None;
  int msaaSamples = 1;
  std::string name;
};

enum class AccessFlags { Read = 1, Write = 2, ReadWrite = 3 };

/// What one raster pass declared and drew.
struct RecordedPass {
  std::string name;
  std::vector<std::string> reads;
  /// Colour attachments by index; empty where none is bound.
  std::vector<std::string> colorAttachments;
  std::string depthAttachment;
  std::vector<DrawCall> draws;
};

/// A frame's passes and textures: passes declare what they read and write while recording;
/// Execute runs their render functions in order.
class RenderGraph {
 public:
  class RasterPassBuilder {
   public:
    void UseTexture(const TextureHandle& texture, AccessFlags access);
    void SetRenderAttachment(const TextureHandle& texture, int index, AccessFlags access);
    void SetRenderAttachmentDepth(const TextureHandle& texture, AccessFlags access);
    void SetRenderFunc(std::function<void(RasterCommands&)> render);

   private:
    friend class RenderGraph;
    RasterPassBuilder(RenderGraph& graph, size_t pass) : graph_(graph), pass_(pass) {}
    RenderGraph& graph_;
    size_t pass_;
  };

  TextureHandle CreateTexture(const TextureDesc& desc);
  /// The description of a texture of this graph (an empty one for an invalid handle).
  TextureDesc GetTextureDesc(const TextureHandle& texture) const;
  RasterPassBuilder AddRasterRenderPass(std::string name);
  void Execute();

  const std::vector<RecordedPass>& passes() const { return passes_; }
  const std::vector<TextureDesc>& textures() const { return textures_; }

 private:
  std::vector<TextureDesc> textures_;
  std::vector<RecordedPass> passes_;
  std::vector<std::function<void(RasterCommands&)>> renders_;
};

}  // namespace engine::render
