/*
 * Records a frame's raster passes and textures, works out which passes contribute to a result, and
 * runs the render functions of those that remain. Begin starts a frame, the pass builders then
 * note each pass's reads, writes and attachments, and Execute trims, culls and runs in recording
 * order. Storage is reused between frames: the vectors keep old entries while separate counters
 * say how many belong to this frame. Handles carry the graph's id, so one from another graph or an
 * earlier frame is recognised and not used as an index.
 */
#include "engine/render/RenderGraph.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

int NextGraphId() {
  static int next = 0;
  return ++next;
}

// Rounds to the nearest pixel, with ties going to even in the default rounding mode: 5 at 0.5 is
// 2.5 and gives 2, 7 at 0.5 is 3.5 and gives 4. The result stays within 1 to 1000000000, the upper
// bound being tested before the cast because converting a float too large for int is undefined.
int ScaledSize(int size, float scale) {
  float scaled = std::nearbyint(static_cast<float>(size) * scale);
  return scaled < 1 ? 1 : scaled > 1e9f ? 1000000000 : static_cast<int>(scaled);
}

}  // namespace

// The i-th entry of a list being rewritten in place, made when the list is too short.
template <class T>
T& Slot(std::vector<T>& list, size_t i) {
  // Growing may move the elements, so references taken earlier from the same list are no longer
  // good after this.
  if (i >= list.size()) list.resize(i + 1);
  return list[i];
}

RenderGraph::RenderGraph(int width, int height)
    : id_(NextGraphId()), width_(std::max(width, 1)), height_(std::max(height, 1)) {}

void RenderGraph::Begin(int width, int height) {
  // A new id disowns all handles given out before, whose indexes would otherwise point at this
  // frame's textures.
  id_ = NextGraphId();
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  textureCount_ = passCount_ = 0;
  outputs_.clear();
}

TextureHandle RenderGraph::Add(const TextureDesc& desc, bool imported, RenderTextureRef texture) {
  const size_t index = textureCount_++;
  Slot(textures_, index) = desc;
  // An imported texture starts out as written, since its content comes from outside the graph;
  // reading it first is therefore not reported as an unwritten read.
  Slot(resources_, index) = {imported, imported, std::move(texture)};
  return {static_cast<int>(index), TextureName(desc.name), id_};
}

TextureHandle RenderGraph::CreateTexture(const TextureDesc& desc) { return Add(desc, false, nullptr); }

TextureHandle RenderGraph::CreateTexture(const TextureHandle& like, std::string_view name) {
  // Made in place: a copy of the description would allocate for a long name.
  if (!Owns(like)) {
    TextureDesc desc;
    desc.name = name;
    return CreateTexture(desc);
  }
  const size_t index = textureCount_++;
  // Taken after the list has grown, and the source is looked up again by index, so neither refers
  // to moved storage.
  TextureDesc& desc = Slot(textures_, index);
  if (index != static_cast<size_t>(like.index)) desc = textures_[static_cast<size_t>(like.index)];
  desc.name = name;
  Slot(resources_, index) = {false, false, nullptr};
  return {static_cast<int>(index), TextureName(desc.name), id_};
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
  return texture.graph == id_ && texture.index >= 0 && static_cast<size_t>(texture.index) < textureCount_;
}

bool RenderGraph::IsValid(const TextureHandle& texture) const { return Owns(texture); }

// An unowned handle gets a shared default description. The reference for an owned one lasts only
// until the texture list next changes.
const TextureDesc& RenderGraph::GetTextureDesc(const TextureHandle& texture) const {
  static const TextureDesc none;
  return Owns(texture) ? textures_[static_cast<size_t>(texture.index)] : none;
}

TextureSize RenderGraph::GetTextureSize(const TextureHandle& texture) const {
  if (!Owns(texture)) return {};
  const TextureDesc& desc = textures_[static_cast<size_t>(texture.index)];
  if (desc.sizeMode == TextureSizeMode::Scale)
    return {ScaledSize(width_, desc.scale.x), ScaledSize(height_, desc.scale.y)};
  return {std::max(desc.width, 1), std::max(desc.height, 1)};
}

// Null for an unowned handle, for a texture the graph created and for one imported by description
// alone.
RenderTextureRef RenderGraph::GetImported(const TextureHandle& texture) const {
  return Owns(texture) ? resources_[static_cast<size_t>(texture.index)].texture : nullptr;
}

RenderGraph::RasterPassBuilder RenderGraph::AddRasterRenderPass(std::string_view name) {
  const size_t index = passCount_++;
  // A pass left from an earlier frame keeps its lists' storage; what it recorded then is
  // overwritten entry by entry and cut to length at Execute.
  RecordedPass& pass = Slot(passes_, index);
  pass.name = name;
  pass.depthAttachment.clear();
  pass.allowPassCulling = true;
  pass.culled = false;
  PassInfo& info = Slot(info_, index);
  // Without this, a pass that sets no function would run the one left in its slot by an earlier
  // frame.
  info.render.Reset();
  info.reads.clear();
  info.writes.clear();
  info.readNames = info.unwrittenReads = info.globals = info.attachments = 0;
  // The builder holds an index, not a reference, because adding further passes may move the list.
  return RasterPassBuilder(*this, index);
}

void RenderGraph::MarkOutput(const TextureHandle& texture) {
  if (Owns(texture)) outputs_.push_back(texture.index);
}

// Must run before Write for the same access: the written flag reflects what was recorded so far,
// so a read-write use of a fresh texture counts as an unwritten read. An unowned texture is listed
// by name only and plays no part in culling.
void RenderGraph::Read(size_t pass, const TextureHandle& texture) {
  PassInfo& info = info_[pass];
  Slot(passes_[pass].reads, info.readNames++) = texture.name;
  if (!Owns(texture)) {
    Slot(passes_[pass].unwrittenReads, info.unwrittenReads++) = texture.name;
    return;
  }
  info.reads.push_back(texture.index);
  if (!resources_[static_cast<size_t>(texture.index)].written)
    Slot(passes_[pass].unwrittenReads, info.unwrittenReads++) = texture.name;
}

void RenderGraph::Write(size_t, const TextureHandle& texture) {
  if (Owns(texture)) resources_[static_cast<size_t>(texture.index)].written = true;
}

void RenderGraph::Cull() {
  // Walked from the last pass back: a pass stays when it must, or when a pass that stays (or
  // the frame's output) reads what it writes. Imported textures outlive the frame, so their
  // writers stay too.
  // Flags by texture in kept storage rather than a set, which would allocate every frame.
  needed_.assign(textureCount_, 0);
  // Suppose pass 0 writes A, pass 1 reads A and writes B, pass 2 writes C, and B is the output.
  // Going back, pass 2 is culled, pass 1 stays and marks A as needed, and so pass 0 stays. A mark
  // is never cleared, so all earlier writers of a needed texture stay as well.
  for (int o : outputs_) needed_[static_cast<size_t>(o)] = 1;
  for (size_t i = passCount_; i-- > 0;) {
    RecordedPass& pass = passes_[i];
    bool keep = !pass.allowPassCulling || info_[i].globals > 0;
    for (int w : info_[i].writes)
      keep = keep || needed_[static_cast<size_t>(w)] || resources_[static_cast<size_t>(w)].imported;
    pass.culled = !keep;
    if (keep)
      for (int r : info_[i].reads) needed_[static_cast<size_t>(r)] = 1;
  }
}

// Cuts the lists to this frame's counts, dropping entries left from a longer earlier frame.
void RenderGraph::Trim() {
  for (size_t i = 0; i < passCount_; ++i) {
    RecordedPass& pass = passes_[i];
    const PassInfo& info = info_[i];
    pass.reads.resize(info.readNames);
    pass.unwrittenReads.resize(info.unwrittenReads);
    pass.globalsAfterPass.resize(info.globals);
    pass.colorAttachments.resize(info.attachments);
    pass.colorAttachmentSizes.resize(info.attachments);
  }
  passes_.resize(passCount_);
  info_.resize(passCount_);
  textures_.resize(textureCount_);
  resources_.resize(textureCount_);
}

void RenderGraph::Execute() {
  Trim();
  Cull();
  for (size_t i = 0; i < passCount_; ++i) {
    RecordedPass& pass = passes_[i];
    if (pass.culled || !info_[i].render) {
      // The slot may still hold draws from an earlier frame, which would otherwise appear to
      // belong to this pass.
      pass.draws.clear();
      pass.profilingScopes.clear();
      continue;
    }
    RasterCommands commands(pass.draws, &pass.profilingScopes, RasterCommands::Rewrite);
    info_[i].render(commands);
    commands.Finish();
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
  auto& sizes = graph_.passes_[pass_].colorAttachmentSizes;
  size_t& bound = graph_.info_[pass_].attachments;
  // Indexes skipped over stay unbound, as in a new list.
  for (; bound <= static_cast<size_t>(index); ++bound) {
    Slot(attachments, bound).clear();
    Slot(sizes, bound) = {};
  }
  attachments[static_cast<size_t>(index)] = texture.name;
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

void RenderGraph::RasterPassBuilder::SetRenderFunc(RenderFunc render) {
  graph_.info_[pass_].render = std::move(render);
}

void RenderGraph::RasterPassBuilder::AllowPassCulling(bool allow) { graph_.passes_[pass_].allowPassCulling = allow; }

// Setting a global keeps the pass from being culled, as later use of the global is not recorded as
// a read.
void RenderGraph::RasterPassBuilder::SetGlobalTextureAfterPass(const TextureHandle& texture, int propertyId) {
  auto& global = Slot(graph_.passes_[pass_].globalsAfterPass, graph_.info_[pass_].globals++);
  global.first = propertyId;
  global.second = texture.name;
}

}  // namespace engine::render
