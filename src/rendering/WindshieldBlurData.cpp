/*
 * Keeps one renderer's grab and level textures across frames and records the render graph passes
 * that fill them. A frame starts with RecordBlitColor, which calls Init while no valid handle
 * exists; UpdateKernels then needs those sizes, RecordPrefilter shrinks the grab, and each level
 * is a horizontal pass into a temporary helper followed by a vertical pass into the persistent
 * texture. Reset drops the frame's handles, while Dispose frees the textures too. A pass whose
 * inputs are missing is skipped with a warning.
 */
#include "rendering/WindshieldBlurFeature.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/render/CameraData.h"
#include "engine/render/RasterCommands.h"
#include "engine/render/ScalableBufferManager.h"

using namespace engine::render;

namespace WindshieldEffects {

// Non-owning pointers: Init adds an instance once, and Dispose, which the destructor also calls,
// takes it out, so no entry outlives its object.
std::vector<WindshieldBlurFeature::BlurData*> WindshieldBlurFeature::BlurData::s_Allocated;

namespace {

constexpr const char* kInvalidInput = "Invalid input texture handle, will skip fullscreen pass.";

// Causes already warned about: each is logged once until its inputs come back, not every frame.
unsigned& Warned() {
  static unsigned warned = 0;
  return warned;
}

const bool registered = engine::OnReset([] { Warned() = 0; });

// Sample count, depth format and size mode are left out because Init forces the same values into
// every descriptor.
bool SameTexture(const TextureDesc& a, const TextureDesc& b) {
  return a.width == b.width && a.height == b.height && a.colorFormat == b.colorFormat && a.name == b.name &&
         a.useDynamicScale == b.useDynamicScale && a.filterMode == b.filterMode && a.wrapMode == b.wrapMode;
}

RenderTextureRef MakeTexture(const TextureDesc& desc) {
  auto texture = std::make_shared<RenderTexture>(desc.width, desc.height, desc.colorFormat, GraphicsFormat::None);
  texture->name = desc.name;
  texture->antiAliasing = 1;
  texture->useDynamicScale = desc.useDynamicScale;
  texture->filterMode = FilterMode::Bilinear;
  texture->wrapMode = TextureWrapMode::Clamp;
  texture->Create();
  return texture;
}

// A texture of this frame only, shaped like one of the persistent ones.
TextureHandle FrameTexture(RenderGraph& graph, const TextureHandle& like, const std::string& name) {
  return graph.CreateTexture(like, name);
}

// Either half of a level's separable blur: the source through one of its two kernels.
WindshieldBlurFeature::PassData BlurPass(const TextureHandle& source, const MaterialRef& material,
                                         const Kernel& kernel) {
  WindshieldBlurFeature::PassData data;
  data.source = source;
  data.material = material;
  data.pass = WindshieldBlurFeature::k_BlurShaderPass;
  data.direction = kernel.direction;
  data.tapOffsets = kernel.offsets;
  data.tapWeights = kernel.weights;
  return data;
}

}  // namespace

WindshieldBlurFeature::BlurData::~BlurData() { Dispose(); }

// Logs the first failure of a cause, then stays quiet until a success clears its bit. Kernels has
// the enum value 2 and so uses bit 1 << 2 = 4.
bool WindshieldBlurFeature::BlurData::Check(bool ok, Missing cause) {
  const unsigned bit = 1u << static_cast<unsigned>(cause);
  if (ok) {
    Warned() &= ~bit;
    return true;
  }
  if ((Warned() & bit) == 0) engine::Debug::LogWarning(kInvalidInput);
  Warned() |= bit;
  return false;
}

// The chain stops at the first failure, so one call warns about one cause at most. Index 0 is the
// grab, so the highest level is the texture count minus 2: 4 textures allow levels 0 to 2, and a
// lone grab allows none.
bool WindshieldBlurFeature::BlurData::Require(const RenderGraph& graph, const MaterialRef& material, int level) {
  return Check(graph.IsValid(texture), Missing::Texture) && Check(material != nullptr, Missing::Material) &&
         Check(m_KernelsValid, Missing::Kernels) &&
         Check(level >= 0 && level <= static_cast<int>(m_Texture.size()) - 2, Missing::Level);
}

void WindshieldBlurFeature::BlurData::ReleaseTextures() {
  for (auto& t : m_Texture)
    if (t) t->Release();
  m_Texture.clear();
  m_Descs.clear();
}

void WindshieldBlurFeature::BlurData::Init(RenderGraph& graph, const TextureDesc& target,
                                           const std::string& textureName, int iterations) {
  // A negative count becomes 0, which leaves the grab alone with no levels or kernels.
  iterations = std::max(iterations, 0);
  const size_t n = static_cast<size_t>(iterations) + 1;
  // A changed level count rebuilds the per-level vectors together, so their lengths keep matching.
  // Three iterations give 4 textures, 6 kernels and 3 helper names.
  if (m_Texture.size() != n) {
    ReleaseTextures();
    m_Texture.assign(n, nullptr);
    m_Descs.assign(n, TextureDesc{});
    m_TextureHandle.assign(n, TextureHandle{});
    m_Sizes.assign(n, LevelSize{});
    m_EffectiveSizes.assign(n, LevelSize{});
    m_Kernels.assign(2 * static_cast<size_t>(iterations), Kernel{});
    m_HelperNames.clear();
    for (int i = 0; i < iterations; ++i)
      m_HelperNames.push_back(std::string(k_LevelTextureName) + std::to_string(i) + "Horizontal");
    m_TextureNames.clear();
    m_TextureNamesBase.clear();
    // The kernels were just replaced by blank ones, so UpdateKernels must not take its early
    // return.
    m_KernelsValid = false;
  }
  if (std::find(s_Allocated.begin(), s_Allocated.end(), this) == s_Allocated.end()) s_Allocated.push_back(this);
  // An empty list forces a rebuild even when the base name still matches. Without a base name the
  // suffix is the level, so index 1 ends in 0.
  if (m_TextureNames.empty() || m_TextureNamesBase != textureName) {
    m_TextureNamesBase = textureName;
    m_TextureNames.clear();
    for (size_t i = 0; i < n; ++i) {
      if (!textureName.empty())
        m_TextureNames.push_back(textureName + std::to_string(i));
      else
        m_TextureNames.push_back(i == 0 ? std::string(k_GrabTextureName)
                                        : std::string(k_LevelTextureName) + std::to_string(i - 1));
    }
  }
  BlurKernels::ComputeSizes(target.width, target.height, m_Sizes);
  for (size_t i = 0; i < n; ++i) {
    TextureDesc desc = target;
    desc.width = m_Sizes[i].x;
    desc.height = m_Sizes[i].y;
    desc.name = m_TextureNames[i];
    desc.msaaSamples = 1;
    desc.depthStencilFormat = GraphicsFormat::None;
    desc.sizeMode = TextureSizeMode::Explicit;
    desc.filterMode = FilterMode::Bilinear;
    desc.wrapMode = TextureWrapMode::Clamp;
    // Compared per index, so textures that still fit are kept and only changed ones are
    // reallocated.
    if (!m_Texture[i] || !SameTexture(m_Descs[i], desc)) {
      if (m_Texture[i]) m_Texture[i]->Release();
      m_Texture[i] = MakeTexture(desc);
      m_Descs[i] = desc;
    }
    // Reset invalidates the handles after each frame, so even an unchanged texture is imported
    // again.
    m_TextureHandle[i] = graph.ImportTexture(m_Texture[i]);
  }
  // A valid handle here tells RecordBlitColor that this frame is already set up.
  texture = m_TextureHandle[0];
}

// Has to follow Init, as it does nothing while there is no grab texture.
void WindshieldBlurFeature::BlurData::UpdateKernels(float blurStrength, PrefilterMode prefilter) {
  if (m_Texture.empty() || !m_Texture[0]) return;
  const float strength = BlurKernels::SanitizeStrength(blurStrength);
  const bool dynamic = m_Texture[0]->useDynamicScale;
  const float scaleX = dynamic ? ScalableBufferManager::widthScaleFactor() : 1.0f;
  const float scaleY = dynamic ? ScalableBufferManager::heightScaleFactor() : 1.0f;
  // The cleaned strength is compared, not the raw argument, so two inputs that clean to the same
  // value share one solve.
  if (m_KernelsValid && m_KernelSize == m_Sizes[0] && m_KernelStrength == strength && m_KernelScaleX == scaleX &&
      m_KernelScaleY == scaleY && m_KernelPrefilter == prefilter)
    return;
  BlurKernels::ScaleSizes(m_Sizes, scaleX, scaleY, m_EffectiveSizes);
  BlurKernels::ComputeKernels(m_Sizes, m_EffectiveSizes, strength, prefilter, m_Kernels);
  m_PrefilterSourceSize = BlurKernels::SourceSize(m_EffectiveSizes[0]);
  m_PrefilterGrid = m_EffectiveSizes.size() > 1 ? BlurKernels::PrefilterGrid(m_EffectiveSizes[0], m_EffectiveSizes[1])
                                                 : engine::Vector4{};
  // Stores the key of this solve. An input added to the solve belongs here and in the test above,
  // or stale kernels would be reused.
  m_KernelSize = m_Sizes[0];
  m_KernelStrength = strength;
  m_KernelScaleX = scaleX;
  m_KernelScaleY = scaleY;
  m_KernelPrefilter = prefilter;
  m_KernelsValid = true;
}

void WindshieldBlurFeature::BlurData::Reset() {
  for (auto& handle : m_TextureHandle) handle = TextureHandle{};
  m_Prefiltered = TextureHandle{};
  m_Helper = TextureHandle{};
  texture = TextureHandle{};
  m_index = 0;
}

void WindshieldBlurFeature::BlurData::RecordPass(RenderGraph& graph, const std::string& name, const PassData& data,
                                                 const TextureHandle& destination, int outputGlobalId) {
  auto builder = graph.AddRasterRenderPass(name);
  builder.UseTexture(data.source, AccessFlags::Read);
  builder.SetRenderAttachment(destination, 0, AccessFlags::Write);
  if (outputGlobalId != k_NoGlobal) builder.SetGlobalTextureAfterPass(destination, outputGlobalId);
  // The draw runs after this call has returned, so the lambda takes its own copy of data.
  builder.SetRenderFunc([data](RasterCommands& commands) { ExecutePass(commands, data); });
}

// Sets the frame up at most once: a second call with valid handles skips Init and records another
// copy into the same grab.
void WindshieldBlurFeature::BlurData::RecordBlitColor(RenderGraph& graph, FrameResources& frame, int iterations,
                                                      int outputGlobalId) {
  if (!graph.IsValid(texture)) {
    // Kept between frames: a fresh copy of a long name would allocate each frame.
    thread_local TextureDesc desc;
    desc = frame.cameraData ? frame.cameraData->cameraTargetDescriptor : graph.GetTextureDesc(frame.cameraColor);
    desc.msaaSamples = 1;
    desc.depthStencilFormat = GraphicsFormat::None;
    Init(graph, desc, "", iterations);
  }
  if (!Check(graph.IsValid(frame.cameraColor), Missing::Source)) return;
  // No material is set, which ExecutePass treats as a plain copy.
  PassData data;
  data.source = frame.cameraColor;
  RecordPass(graph, k_GrabPassName, data, m_TextureHandle[0], outputGlobalId);
}

void WindshieldBlurFeature::BlurData::RecordBlitColor(RenderGraph& graph, FrameResources& frame, int iterations,
                                                      const std::string& outputGlobal) {
  RecordBlitColor(graph, frame, iterations, outputGlobal.empty() ? k_NoGlobal : Material::PropertyToID(outputGlobal));
}

// Writes a frame-only texture shaped like the first blurred level. The mode should match the one
// given to UpdateKernels, since the kernels are computed for it.
void WindshieldBlurFeature::BlurData::RecordPrefilter(RenderGraph& graph, const MaterialRef& material,
                                                      PrefilterMode prefilter) {
  // Checking level 0 also proves that m_TextureHandle[1] exists; with no iterations the pass is
  // skipped.
  if (!Require(graph, material, 0)) return;
  m_Prefiltered = FrameTexture(graph, m_TextureHandle[1], k_PrefilterTextureName);
  const bool tent = prefilter == PrefilterMode::Tent16;
  PassData data;
  data.source = m_TextureHandle[0];
  data.material = material;
  data.pass = tent ? k_PrefilterTentShaderPass : k_PrefilterBoxShaderPass;
  data.sourceSize = m_PrefilterSourceSize;
  data.prefilterGrid = m_PrefilterGrid;
  RecordPass(graph, tent ? k_PrefilterTentPassName : k_PrefilterBoxPassName, data, m_Prefiltered, k_NoGlobal);
}

// For level 2 the source is handle 2, which holds level 1's result, the helper is shaped like
// handle 3, and the kernel is number 4. Level 0 reads the prefiltered grab instead of handle 0.
void WindshieldBlurFeature::BlurData::RecordBlurHorizontal(RenderGraph& graph, const MaterialRef& material,
                                                           const std::string& passName, int level) {
  if (!Require(graph, material, level)) return;
  const TextureHandle& source = level == 0 ? m_Prefiltered : m_TextureHandle[static_cast<size_t>(level)];
  if (!Check(graph.IsValid(source), Missing::Source)) return;
  m_Helper = FrameTexture(graph, m_TextureHandle[static_cast<size_t>(level) + 1], m_HelperNames[static_cast<size_t>(level)]);
  RecordPass(graph, passName, BlurPass(source, material, m_Kernels[2 * static_cast<size_t>(level)]), m_Helper,
             k_NoGlobal);
}

void WindshieldBlurFeature::BlurData::RecordBlurVertical(RenderGraph& graph, const MaterialRef& material,
                                                         const std::string& passName, int level, int outputGlobalId) {
  if (!Require(graph, material, level) || !Check(graph.IsValid(m_Helper), Missing::Helper)) return;
  // Taken out before use, so each horizontal result feeds one vertical pass; a second vertical
  // call without a new horizontal one fails the check above.
  const TextureHandle helper = m_Helper;
  m_Helper = TextureHandle{};
  const TextureHandle& output = m_TextureHandle[static_cast<size_t>(level) + 1];
  RecordPass(graph, passName, BlurPass(helper, material, m_Kernels[2 * static_cast<size_t>(level) + 1]), output,
             outputGlobalId);
  texture = output;
}

// Expects horizontal and vertical calls in turn for each level. With 3 levels, six calls walk
// m_index from 0 to 3, and a seventh stops at the level check.
void WindshieldBlurFeature::BlurData::RecordFullScreenPass(RenderGraph& graph, const std::string& passName,
                                                           const MaterialRef& material, int, bool toHelper,
                                                           float blurStrength, const std::string& outputGlobal) {
  if (!Check(graph.IsValid(texture), Missing::Texture) || !Check(material != nullptr, Missing::Material) ||
      !Check(m_index < static_cast<int>(m_Texture.size()) - 1, Missing::Level))
    return;
  // The caller passes no mode, so the last solved one is reused, with Box4 before any solve.
  const PrefilterMode prefilter = m_KernelsValid ? m_KernelPrefilter : PrefilterMode::Box4;
  UpdateKernels(blurStrength, prefilter);
  if (toHelper) {
    // A valid prefiltered handle means this frame has already recorded the prefilter.
    if (m_index == 0 && !graph.IsValid(m_Prefiltered)) RecordPrefilter(graph, material, prefilter);
    RecordBlurHorizontal(graph, material, passName, m_index);
    return;
  }
  RecordBlurVertical(graph, material, passName, m_index,
                     outputGlobal.empty() ? k_NoGlobal : Material::PropertyToID(outputGlobal));
  ++m_index;
}

// Can run repeatedly, as the destructor calls it again after ReleaseAll. The object stays usable,
// because the emptied vectors make the next Init rebuild everything.
void WindshieldBlurFeature::BlurData::Dispose() {
  ReleaseTextures();
  m_TextureHandle.clear();
  m_Sizes.clear();
  m_EffectiveSizes.clear();
  m_Kernels.clear();
  m_TextureNames.clear();
  m_HelperNames.clear();
  m_Prefiltered = m_Helper = texture = TextureHandle{};
  m_KernelsValid = false;
  std::erase(s_Allocated, this);
}

void WindshieldBlurFeature::BlurData::ReleaseAll() {
  // Copied: each Dispose takes its own entry out of the list.
  const std::vector<BlurData*> all = s_Allocated;
  for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->Dispose();
  s_Allocated.clear();
}

}  // namespace WindshieldEffects
