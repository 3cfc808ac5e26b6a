#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RasterCommands.h"
#include "engine/render/RenderFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine::render {

/// A graph texture's size: its own width and height, or a share of the camera's target.
enum class TextureSizeMode { Explicit = 0, Scale = 1 };

struct TextureDesc {
  int width = 0, height = 0;
  GraphicsFormat colorFormat = GraphicsFormat::R8G8B8A8_SRGB;
  GraphicsFormat depthStencilFormat = GraphicsFormat::None;
  int msaaSamples = 1;
  std::string name;
  TextureSizeMode sizeMode = TextureSizeMode::Explicit;
  /// The share of the camera target's size, for TextureSizeMode::Scale.
  Vector2 scale{1, 1};
  bool clearBuffer = false;
  bool discardBuffer = false;
  bool useMipMap = false;
  bool enableRandomWrite = false;
  /// The texture follows the dynamic-resolution factors (ScalableBufferManager).
  bool useDynamicScale = false;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;
};

struct TextureSize {
  int width = 0, height = 0;
};

enum class AccessFlags { Read = 1, Write = 2, ReadWrite = 3 };

/// What one raster pass declared and drew.
struct RecordedPass {
  std::string name;
  std::vector<std::string> reads;
  /// Colour attachments by index; empty where none is bound.
  std::vector<std::string> colorAttachments;
  /// Their sizes in pixels, by the same index.
  std::vector<TextureSize> colorAttachmentSizes;
  std::string depthAttachment;
  std::vector<DrawCall> draws;
  /// False when the pass asked never to be culled.
  bool allowPassCulling = true;
  /// Nothing used what the pass wrote, so it was left out: its render function never ran.
  bool culled = false;
  /// Textures it read that no pass before it wrote (a fault in the frame's passes).
  std::vector<std::string> unwrittenReads;
  /// Textures it made global when done, as (property id, texture name).
  std::vector<std::pair<int, std::string>> globalsAfterPass;
  /// The profiling scopes its commands opened, in order.
  std::vector<std::string> profilingScopes;
  /// The camera's view (world to camera) and projection its draws were placed with.
  Matrix4x4 viewMatrix = Matrix4x4::identity();
  Matrix4x4 projectionMatrix = Matrix4x4::identity();
};

/// A frame's passes and textures: passes declare what they read and write while recording;
/// Execute culls the passes whose output nothing uses and runs the others' render functions in
/// order. Textures live for the one frame, except imported ones, which the caller keeps.
class RenderGraph {
 public:
  class RasterPassBuilder {
   public:
    void UseTexture(const TextureHandle& texture, AccessFlags access);
    void SetRenderAttachment(const TextureHandle& texture, int index, AccessFlags access);
    void SetRenderAttachmentDepth(const TextureHandle& texture, AccessFlags access);
    void SetRenderFunc(RenderFunc render);
    /// False keeps the pass even when nothing reads what it writes.
    void AllowPassCulling(bool allow);
    /// After the pass, shaders of later passes see the texture under the property.
    void SetGlobalTextureAfterPass(const TextureHandle& texture, int propertyId);

   private:
    friend class RenderGraph;
    RasterPassBuilder(RenderGraph& graph, size_t pass) : graph_(graph), pass_(pass) {}
    RenderGraph& graph_;
    size_t pass_;
  };

  /// `width` and `height`: the camera target's size, which screen-relative textures scale.
  explicit RenderGraph(int width = 1, int height = 1);
  /// Starts the graph over for a new frame, as a new graph would be (earlier handles are no
  /// longer valid), keeping its storage: a frame shaped like the one before allocates nothing.
  void Begin(int width, int height);

  TextureHandle CreateTexture(const TextureDesc& desc);
  /// A texture made from another one's description under a new name.
  TextureHandle CreateTexture(const TextureHandle& like, std::string_view name);
  /// Brings a texture the caller keeps across frames into this frame; it counts as written.
  TextureHandle ImportTexture(const RenderTextureRef& texture);
  /// The same for a target described only (the camera's own colour and depth).
  TextureHandle ImportTexture(const TextureDesc& desc);
  /// The description of a texture of this graph (an empty one for a handle it did not make).
  const TextureDesc& GetTextureDesc(const TextureHandle& texture) const;
  /// Width and height in pixels, screen-relative sizes resolved (each at least 1).
  TextureSize GetTextureSize(const TextureHandle& texture) const;
  /// True only for a handle this graph made (handles of an earlier frame are not).
  bool IsValid(const TextureHandle& texture) const;
  /// The texture a handle imported, or null.
  RenderTextureRef GetImported(const TextureHandle& texture) const;
  RasterPassBuilder AddRasterRenderPass(std::string_view name);
  /// Marks a texture the frame hands on (the camera's final colour), so its writers stay.
  void MarkOutput(const TextureHandle& texture);
  void Execute();

  const std::vector<RecordedPass>& passes() const { return passes_; }
  const std::vector<TextureDesc>& textures() const { return textures_; }

 private:
  struct Resource {
    bool imported = false;
    bool written = false;
    RenderTextureRef texture;
  };
  struct PassInfo {
    RenderFunc render;
    std::vector<int> reads, writes;
    // Entries of the pass's lists written this frame; the rest are last frame's, cut at Execute.
    size_t readNames = 0, unwrittenReads = 0, globals = 0, attachments = 0;
  };
  TextureHandle Add(const TextureDesc& desc, bool imported, RenderTextureRef texture);
  bool Owns(const TextureHandle& texture) const;
  void Read(size_t pass, const TextureHandle& texture);
  void Write(size_t pass, const TextureHandle& texture);
  void Cull();
  void Trim();

  int id_;
  size_t textureCount_ = 0, passCount_ = 0;
  int width_, height_;
  std::vector<TextureDesc> textures_;
  std::vector<Resource> resources_;
  std::vector<RecordedPass> passes_;
  std::vector<PassInfo> info_;
  std::vector<int> outputs_;
  std::vector<char> needed_;
};

}  // namespace engine::render
