#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine::render {

enum class ShadowmaskMode { Shadowmask = 0, DistanceShadowmask = 1 };
/// Anisotropic texture filtering: off, per texture, or forced on for every texture.
enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };

class RenderPipelineAsset;

/// The engine's quality levels: an ordered list of named levels and the current one, with the
/// settings the game changes at run time. A reset gives the project's defaults.
class QualitySettings {
 public:
  static ShadowmaskMode shadowmaskMode();
  static void SetShadowmaskMode(ShadowmaskMode mode);
  /// The project's level names, index = level. Defaults: Potato, Low, Medium, High, Ultra, Extreme.
  static const std::vector<std::string>& names();
  /// Replaces the level list (project data; tests use names with blanks). The current level is clamped.
  static void SetNames(std::vector<std::string> names);
  static int count() { return static_cast<int>(names().size()); }
  static int GetQualityLevel();
  /// Switches level; out-of-range levels are clamped. Raises activeQualityLevelChanged when it
  /// changes, and the pipeline's asset-changed notice when the level's asset differs.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  /// Whether the last level change applied the expensive changes (anti-aliasing, shadows).
  static bool lastChangeAppliedExpensiveChanges();
  /// A level's own pipeline asset; null makes it use the project's.
  static void SetRenderPipelineAssetAt(int level, std::shared_ptr<RenderPipelineAsset> asset);
  static std::shared_ptr<RenderPipelineAsset> GetRenderPipelineAssetAt(int level);

  /// Multiplies every level-of-detail distance (default 1; never below 0.01).
  static float lodBias();
  static void SetLodBias(float bias);
  /// Default Enable.
  static AnisotropicFiltering anisotropicFiltering();
  static void SetAnisotropicFiltering(AnisotropicFiltering mode);
  /// Lights drawn per pixel (default 4).
  static int pixelLightCount();
  static void SetPixelLightCount(int count);

  /// Texture streaming is on (default on).
  static bool streamingMipmapsActive();
  static void SetStreamingMipmapsActive(bool active);
  /// Renderers whose mips are worked out per frame (default 512).
  static int streamingMipmapsRenderersPerFrame();
  static void SetStreamingMipmapsRenderersPerFrame(int renderers);
  /// File reads in flight at once (default 1024).
  static int streamingMipmapsMaxFileIORequests();
  static void SetStreamingMipmapsMaxFileIORequests(int requests);
  /// Texture-streaming memory budget, MB.
  static float streamingMipmapsMemoryBudget();
  static void SetStreamingMipmapsMemoryBudget(float mb);
  /// Raised with (previous, current) after the level changed.
  static StaticEvent<int, int> activeQualityLevelChanged;
};

}  // namespace engine::render
