#include "engine/render/RenderGraph.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::render {
namespace {

int NextGraphId() {
  static int next = 0;
  return ++next;
}

int ScaledSize(int size, float scale) {
  float scaled = std::nearbyint(static_cast<float>(size) * scale);
  return scaled < 1 ? 1 : scaled > 1e9f ? 1000000000 : static_cast<int>(scaled);
}

}  // namespace

RenderGraph::RenderGraph(int width, int height)
    : id_(NextGraphId()), width_(std::max(width, 1)), height_(std::max(height, 1)) {}

TextureHandle RenderGraph::Add(const TextureDesc& desc, bool imported, RenderTextureRef texture) {
  textures_.push_back(desc);
  resources_.push_back({imported, imported, std::move(texture)});
  return {static_cast<int>(textures_.size()) - 1, desc.name, id_};
}

TextureHandle RenderGraph::CreateTexture(const TextureDesc& desc) { return Add(desc, false, nullptr); }

TextureHandle RenderGraph::CreateTexture(const TextureHandle& like, std::string name) {
  TextureDesc desc = GetTextureDesc(like);
  desc.name = std::move(name);
  return CreateTexture(desc);
}

TextureHandle RenderGraph::ImportTexture(const RenderTextureRef& texture) {
  if (!texture) return {};
  TextureDesc desc;
  desc.width = texture->width();
  desc.height = texture->height();
  desc.colorFormat = texture->graphicsFormat();
  desc.depthStencilFormat = texture->depthStencilFormat();
  desc.msaaSamples = texture->antiAliasing;
  desc.name = texture->name;
  desc.useMipMap = texture->useMipMap;
  desc.enableRandomWrite = texture->enableRandomWrite;
  desc.useDynamicScale = texture->useDynamicScale;
  return Add(desc, true, texture);
}

TextureHandle RenderGraph::ImportTexture(const TextureDesc& desc) { return Add(desc, true, nullptr); }

bool RenderGraph::Owns(const TextureHandle& texture) const {
  return texture.graph == id_ && texture.index >= 0 && static_cast<size_t>(texture.index) < textures_.size();
}

bool RenderGraph::IsValid(const TextureHandle& texture) const { return Owns(texture); }

TextureDesc RenderGraph::GetTextureDesc(const TextureHandle& texture) const {
  return Owns(texture) ? textures_[static_cast<size_t>(texture.index)] : TextureDesc{};
}

TextureSize RenderGraph::GetTextureSize(const TextureHandle& texture) const {
  if (!Owns(texture)) return {};
  const TextureDesc& desc = textures_[static_cast<size_t>(texture.index)];
  if (desc.sizeMode == TextureSizeMode::Scale)
    return {ScaledSize(width_, desc.scale.x), ScaledSize(height_, desc.scale.y)};
  return {std::max(desc.width, 1), std::max(desc.height, 1)};
}

RenderTextureRef RenderGraph::GetImported(const TextureHandle& texture) const {
  return Owns(texture) ? resources_[static_cast<size_t>(texture.index)].texture : nullptr;
}

RenderGraph::RasterPassBuilder RenderGraph::AddRasterRenderPass(std::string name) {
  RecordedPass pass;
  pass.name = std::move(name);
  passes_.push_back(std::move(pass));
  info_.emplace_back();
  return RasterPassBuilder(*this, passes_.size() - 1);
}

void RenderGraph::MarkOutput(const TextureHandle& texture) {
  if (Owns(texture)) outputs_.push_back(texture.index);
}

void RenderGraph::Read(size_t pass, const TextureHandle& texture) {
  passes_[pass].reads.push_back(texture.name);
  if (!Owns(texture)) {
    passes_[pass].unwrittenReads.push_back(texture.name);
    return;
  }
  info_[pass].reads.push_back(texture.index);
  if (!resources_[static_cast<size_t>(texture.index)].written) passes_[pass].unwrittenReads.push_back(texture.name);
}

void RenderGraph::Write(size_t, const TextureHandle& texture) {
  if (Owns(texture)) resources_[static_cast<size_t>(texture.index)].written = true;
}

void RenderGraph::Cull() {
  // Walked from the last pass back: a pass stays when it must, or when a pass that stays (or
  // the frame's output) reads what it writes. Imported textures outlive the frame, so their
  // writers stay too.
  std::set<int> needed(outputs_.begin(), outputs_.end());
  for (size_t i = passes_.size(); i-- > 0;) {
    RecordedPass& pass = passes_[i];
    bool keep = !pass.allowPassCulling || !pass.globalsAfterPass.empty();
    for (int w : info_[i].writes)
      keep = keep || needed.contains(w) || resources_[static_cast<size_t>(w)].imported;
    pass.culled = !keep;
    if (keep) needed.insert(info_[i].reads.begin(), info_[i].reads.end());
  }
}

void RenderGraph::Execute() {
  Cull();
  for (size_t i = 0; i < passes_.size(); ++i) {
    if (passes_[i].culled || !info_[i].render) continue;
    RasterCommands commands(passes_[i].draws, &passes_[i].profilingScopes);
    info_[i].render(commands);
  }
}

void RenderGraph::RasterPassBuilder::UseTexture(const TextureHandle& texture, AccessFlags access) {
  if (access != AccessFlags::Write) graph_.Read(pass_, texture);
  if (access != AccessFlags::Read) {
    graph_.Write(pass_, texture);
    if (graph_.Owns(texture)) graph_.info_[pass_].writes.push_back(texture.index);
  }
}

void RenderGraph::RasterPassBuilder::SetRenderAttachment(const TextureHandle& texture, int index, AccessFlags access) {
  if (index < 0) return;
  auto& attachments = graph_.passes_[pass_].colorAttachments;
  if (attachments.size() <= static_cast<size_t>(index)) attachments.resize(static_cast<size_t>(index) + 1);
  attachments[static_cast<size_t>(index)] = texture.name;
  auto& sizes = graph_.passes_[pass_].colorAttachmentSizes;
  if (sizes.size() < attachments.size()) sizes.resize(attachments.size());
  sizes[static_cast<size_t>(index)] = graph_.GetTextureSize(texture);
  if (access != AccessFlags::Write) graph_.Read(pass_, texture);
  graph_.Write(pass_, texture);
  if (graph_.Owns(texture)) graph_.info_[pass_].writes.push_back(texture.index);
}

void RenderGraph::RasterPassBuilder::SetRenderAttachmentDepth(const TextureHandle& texture, AccessFlags access) {
  graph_.passes_[pass_].depthAttachment = texture.name;
  if (access != AccessFlags::Write) graph_.Read(pass_, texture);
  graph_.Write(pass_, texture);
  if (graph_.Owns(texture)) graph_.info_[pass_].writes.push_back(texture.index);
}

void RenderGraph::RasterPassBuilder::SetRenderFunc(std::function<void(RasterCommands&)> render) {
  graph_.info_[pass_].render = std::move(render);
}

void RenderGraph::RasterPassBuilder::AllowPassCulling(bool allow) { graph_.passes_[pass_].allowPassCulling = allow; }

void RenderGraph::RasterPassBuilder::SetGlobalTextureAfterPass(const TextureHandle& texture, int propertyId) {
  graph_.passes_[pass_].globalsAfterPass.emplace_back(propertyId, texture.name);
}

}  // namespace engine::render
