#include "engine/render/RenderGraph.h"

namespace engine::render {

TextureHandle RenderGraph::CreateTexture(const TextureDesc& desc) {
  textures_.push_back(desc);
  return {static_cast<int>(textures_.size()) - 1, desc.name};
}

TextureDesc RenderGraph::GetTextureDesc(const TextureHandle& texture) const {
  if (texture.index < 0 || static_cast<size_t>(texture.index) >= textures_.size()) return {};
  return textures_[static_cast<size_t>(texture.index)];
}

RenderGraph::RasterPassBuilder RenderGraph::AddRasterRenderPass(std::string name) {
  passes_.push_back({std::move(name), {}, {}, {}, {}});
  renders_.emplace_back();
  return RasterPassBuilder(*this, passes_.size() - 1);
}

void RenderGraph::Execute() {
  for (size_t i = 0; i < passes_.size(); ++i) {
    if (!renders_[i]) continue;
    RasterCommands commands(passes_[i].draws);
    renders_[i](commands);
  }
}

void RenderGraph::RasterPassBuilder::UseTexture(const TextureHandle& texture, AccessFlags access) {
  if (access != AccessFlags::Write) graph_.passes_[pass_].reads.push_back(texture.name);
}

void RenderGraph::RasterPassBuilder::SetRenderAttachment(const TextureHandle& texture, int index, AccessFlags) {
  if (index < 0) return;
  auto& attachments = graph_.passes_[pass_].colorAttachments;
  if (attachments.size() <= static_cast<size_t>(index)) attachments.resize(static_cast<size_t>(index) + 1);
  attachments[static_cast<size_t>(index)] = texture.name;
}

void RenderGraph::RasterPassBuilder::SetRenderAttachmentDepth(const TextureHandle& texture, AccessFlags) {
  graph_.passes_[pass_].depthAttachment = texture.name;
}

void RenderGraph::RasterPassBuilder::SetRenderFunc(std::function<void(RasterCommands&)> render) {
  graph_.renders_[pass_] = std::move(render);
}

}  // namespace engine::render
