#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/RenderGraph.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderPassEvent.h"
#include "engine/render/RenderTexture.h"
#include "rendering/BlurKernels.h"
#include "weather/WindshieldBlurSwitch.h"

namespace WindshieldEffects {

/// Grabs the camera colour after the transparent objects and builds a small pyramid of ever more
/// blurred copies for the glass shaders, while a car's wet glass or the lens drops want it.
/// The grab and every level are global textures; the last level is handed to later passes of the
/// frame through the frame data. Idle for 10 s, it gives its textures back.
class WindshieldBlurFeature : public engine::render::RenderFeature {
 public:
  static constexpr int k_BlurShaderPass = 0;
  static constexpr int k_PrefilterBoxShaderPass = 1;
  static constexpr int k_PrefilterTentShaderPass = 2;
  static constexpr float ReleaseDelaySeconds = 10;
  /// The hidden blur shader: pass 0 the separable blur, 1 the Box4 and 2 the Tent16 prefilter.
  static constexpr const char* BlurShaderName = "Hidden/WindshieldGlassBlur";

  /// Keeps the blur running while true; the cars' rain holds it while any glass needs it. It is the
  /// cars' own switch, which sits below the renderer so the rain can set it.
  static inline bool& Enabled = WindshieldBlurSwitch::Enabled;

  /// Runs the blur in this frame and the next (the blurred lens-drop pass calls it each frame it draws).
  static void RequestForRainDrops();
  /// Back to the start: off, no request, not idle. Runs once before the first scene loads.
  static void ResetStatics();
  /// Frame of the last request (the lowest int when none).
  static int rainDropsRequestFrame() { return s_RainDropsRequestFrame; }
  /// Unscaled time the blur stopped being wanted; -1 while it runs, the largest float once freed.
  static float disabledSince() { return s_DisabledSince; }

  /// Blurred levels; 1..7 are built.
  int iterations = 3;
  /// Strength of the blur law.
  float blurStrength = 2;
  engine::render::RenderPassEvent renderPassEvent = engine::render::RenderPassEvent::AfterRenderingTransparents;
  PrefilterMode prefilter = PrefilterMode::Box4;

  /// What one recorded pass hands to its draw; a blur pass fills direction and taps, the
  /// prefilter the source size and grid.
  struct PassData {
    engine::render::TextureHandle source;
    engine::render::MaterialRef material;
    int pass = 0;
    engine::Vector4 direction, tapOffsets, tapWeights, sourceSize, prefilterGrid;
  };

  /// One renderer's grab, levels and kernels, kept across frames. The frame data holds it while
  /// a camera renders and resets it when the camera's frame ends.
  class BlurData {
   public:
    static constexpr int k_NoGlobal = -1;
    static constexpr const char* k_GrabPassName = "Grab";
    static constexpr const char* k_PrefilterBoxPassName = "Prefilter Box4";
    static constexpr const char* k_PrefilterTentPassName = "Prefilter Tent16";
    static constexpr const char* k_GrabTextureName = "_WindshieldBlurGrab";
    static constexpr const char* k_LevelTextureName = "_WindshieldBlurLevel";
    static constexpr const char* k_PrefilterTextureName = "_WindshieldBlurPrefilter";

    BlurData() = default;
    BlurData(const BlurData&) = delete;
    BlurData& operator=(const BlurData&) = delete;
    ~BlurData();

    /// Index 0 the grab, k the blurred level k-1.
    std::vector<engine::render::RenderTextureRef> m_Texture;
    std::vector<engine::render::TextureHandle> m_TextureHandle;
    std::vector<LevelSize> m_Sizes, m_EffectiveSizes;
    /// 2i the horizontal, 2i+1 the vertical kernel of level i.
    std::vector<Kernel> m_Kernels;
    engine::Vector4 m_PrefilterSourceSize, m_PrefilterGrid;
    bool m_KernelsValid = false;
    LevelSize m_KernelSize;
    float m_KernelStrength = 0, m_KernelScaleX = 1, m_KernelScaleY = 1;
    PrefilterMode m_KernelPrefilter = PrefilterMode::Box4;
    std::string m_TextureNamesBase;
    std::vector<std::string> m_TextureNames;
    std::vector<std::string> m_HelperNames;
    engine::render::TextureHandle m_Prefiltered, m_Helper;
    int m_index = 0;
    /// The latest output of this frame: the grab, then each finished level.
    engine::render::TextureHandle texture;

    /// (Re)makes the persistent textures for a camera target and imports them into the frame.
    void Init(engine::render::RenderGraph& graph, const engine::render::TextureDesc& target,
              const std::string& textureName, int iterations);
    /// Solves the kernels unless size, strength, dynamic-resolution factors and prefilter are unchanged.
    void UpdateKernels(float blurStrength, PrefilterMode prefilter);
    /// End of frame: every handle invalid, the step-wise level back to 0; textures and kernels stay.
    void Reset();
    /// Copies the camera colour into the grab; `outputGlobalId` k_NoGlobal publishes nothing.
    void RecordBlitColor(engine::render::RenderGraph& graph, engine::render::FrameResources& frame, int iterations,
                         int outputGlobalId);
    void RecordBlitColor(engine::render::RenderGraph& graph, engine::render::FrameResources& frame, int iterations,
                         const std::string& outputGlobal);
    void RecordPrefilter(engine::render::RenderGraph& graph, const engine::render::MaterialRef& material,
                         PrefilterMode prefilter);
    void RecordBlurHorizontal(engine::render::RenderGraph& graph, const engine::render::MaterialRef& material,
                              const std::string& passName, int level);
    void RecordBlurVertical(engine::render::RenderGraph& graph, const engine::render::MaterialRef& material,
                            const std::string& passName, int level, int outputGlobalId);
    /// Drives the levels one call at a time: with `toHelper` the horizontal pass of the current
    /// level (prefiltering first at level 0), else its vertical pass, which moves to the next level.
    void RecordFullScreenPass(engine::render::RenderGraph& graph, const std::string& passName,
                              const engine::render::MaterialRef& material, int shaderPass, bool toHelper,
                              float blurStrength, const std::string& outputGlobal);
    /// Frees every persistent texture and forgets the kernels.
    void Dispose();
    /// Disposes every BlurData that holds textures, the latest first.
    static void ReleaseAll();
    /// Those holding textures, in the order they got them.
    static const std::vector<BlurData*>& allocated() { return s_Allocated; }

   private:
    enum class Missing { Texture, Material, Kernels, Level, Source, Helper };
    bool Require(const engine::render::RenderGraph& graph, const engine::render::MaterialRef& material,
                 int level);
    static bool Check(bool ok, Missing cause);
    void ReleaseTextures();
    void RecordPass(engine::render::RenderGraph& graph, const std::string& name, const PassData& data,
                    const engine::render::TextureHandle& destination, int outputGlobalId);

    std::vector<engine::render::TextureDesc> m_Descs;
    static std::vector<BlurData*> s_Allocated;
  };

  /// The pass the feature makes once: the grab, the prefilter and every level of one camera.
  class BlurRenderPass : public engine::render::RenderPass {
   public:
    BlurRenderPass(float blurStrength, int iterations, PrefilterMode prefilter);

    const std::string m_grabTextureName = "_WindshieldGrabTexture";
    const int m_grabTextureId;
    const float m_blurStrength;
    const int m_iterations;
    const PrefilterMode m_prefilter;
    std::vector<std::string> m_horizontalPassNames, m_verticalPassNames;
    std::vector<int> m_levelTextureIds;

    /// Shared by every pass; made from the blur shader when missing.
    static engine::render::MaterialRef m_material;

    void RecordRenderGraph(engine::render::RenderGraph& graph, engine::render::FrameResources& frame) override;
    /// The renderer's blur data, made on first use.
    BlurData& DataFor(int rendererIndex);

   private:
    std::map<int, std::shared_ptr<BlurData>> m_data;
  };

  void Create() override;
  void AddRenderPasses(engine::render::FrameRenderer& renderer, const engine::render::Camera& camera) override;
  /// Frees nothing: only the idle rule gives the textures back.
  void Dispose() override {}

  BlurRenderPass* pass() const { return m_pass.get(); }

  /// Draws one recorded pass: a plain copy without a material, else one full-screen triangle.
  static void ExecutePass(engine::render::RasterCommands& commands, const PassData& data);

 private:
  std::unique_ptr<BlurRenderPass> m_pass;
  static int s_RainDropsRequestFrame;
  static float s_DisabledSince;
};

}  // namespace WindshieldEffects
