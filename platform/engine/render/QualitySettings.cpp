/*
 * Keeps the quality settings in one process-wide state that the getters read and the setters
 * change. Numbers with a lower bound are raised to it on the way in. Changing the level or a
 * level's asset compares the pipeline's current asset before and after, and raises the asset
 * notice only when it differs.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Reset.h"
#include "engine/render/RenderPipelineAsset.h"

namespace engine::render {
namespace {

// The project starts at "High", the tier the game picks for a device it does not know.
constexpr int kStartLevel = 3;

struct QualityState {
  std::vector<std::string> names{"Potato", "Low", "Medium", "High", "Ultra", "Extreme"};
  int level = kStartLevel;
  ShadowmaskMode shadowmask = ShadowmaskMode::DistanceShadowmask;
  float streamingBudgetMb = 512;
  bool expensive = true;
  std::map<int, std::shared_ptr<RenderPipelineAsset>> assets;
  float lodBias = 1;
  AnisotropicFiltering anisotropic = AnisotropicFiltering::Enable;
  int pixelLights = 4;
  bool streaming = true;
  int renderersPerFrame = 512;
  int fileRequests = 1024;
};

QualityState& State() {
  // Built on first use, so code that runs during static initialization can already call it.
  static QualityState state;
  return state;
}

// The initializer registers the reset at program start. Replacing the whole state means a new
// field with a default is reset without further code.
const bool registered = OnReset([] { State() = QualityState(); });

int Clamp(int level) {
  // With no names, last is -1; raising it to 0 keeps the bounds of the clamp in order and gives
  // level 0. With six names, level 9 becomes 5.
  int last = static_cast<int>(State().names.size()) - 1;
  return std::clamp(level, 0, std::max(last, 0));
}

}  // namespace

StaticEvent<int, int> QualitySettings::activeQualityLevelChanged;

const std::vector<std::string>& QualitySettings::names() { return State().names; }

float QualitySettings::streamingMipmapsMemoryBudget() { return State().streamingBudgetMb; }

void QualitySettings::SetStreamingMipmapsMemoryBudget(float mb) { State().streamingBudgetMb = mb; }

void QualitySettings::SetNames(std::vector<std::string> names) {
  State().names = std::move(names);
  // Done after the names are stored, as Clamp measures the new list: level 5 becomes 2 when three
  // names remain.
  State().level = Clamp(State().level);
}

ShadowmaskMode QualitySettings::shadowmaskMode() { return State().shadowmask; }
void QualitySettings::SetShadowmaskMode(ShadowmaskMode mode) { State().shadowmask = mode; }

int QualitySettings::GetQualityLevel() { return State().level; }

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  int previous = State().level;
  int current = Clamp(level);
  // Compared after clamping, so asking for level 9 while at 5 of six levels does nothing; the
  // expensive flag keeps its old value too.
  if (current == previous) return;
  // Held across the notices: a listener may drop the level's asset.
  auto before = RenderPipelineAsset::current();
  // Stored before the notice, so a listener that asks for the level gets the new one.
  State().level = current;
  State().expensive = applyExpensiveChanges;
  activeQualityLevelChanged.Raise(previous, current);
  // Read after the listeners ran, so an asset they set or dropped is taken into account.
  auto after = RenderPipelineAsset::current();
  if (before != after) RenderPipelineAsset::activeRenderPipelineAssetChanged.Raise(before.get(), after.get());
}

bool QualitySettings::lastChangeAppliedExpensiveChanges() { return State().expensive; }

void QualitySettings::SetRenderPipelineAssetAt(int level, std::shared_ptr<RenderPipelineAsset> asset) {
  // Holding the old asset keeps it alive through the notice even when this call drops the table's
  // last reference.
  auto before = RenderPipelineAsset::current();
  if (asset)
    State().assets[level] = std::move(asset);
  else
    State().assets.erase(level);
  auto after = RenderPipelineAsset::current();
  if (before != after) RenderPipelineAsset::activeRenderPipelineAssetChanged.Raise(before.get(), after.get());
}

std::shared_ptr<RenderPipelineAsset> QualitySettings::GetRenderPipelineAssetAt(int level) {
  auto it = State().assets.find(level);
  return it == State().assets.end() ? nullptr : it->second;
}

float QualitySettings::lodBias() { return State().lodBias; }
void QualitySettings::SetLodBias(float bias) { State().lodBias = std::max(bias, 0.01f); }
AnisotropicFiltering QualitySettings::anisotropicFiltering() { return State().anisotropic; }
void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering mode) { State().anisotropic = mode; }
int QualitySettings::pixelLightCount() { return State().pixelLights; }
void QualitySettings::SetPixelLightCount(int count) { State().pixelLights = std::max(count, 0); }
bool QualitySettings::streamingMipmapsActive() { return State().streaming; }
void QualitySettings::SetStreamingMipmapsActive(bool active) { State().streaming = active; }
int QualitySettings::streamingMipmapsRenderersPerFrame() { return State().renderersPerFrame; }
void QualitySettings::SetStreamingMipmapsRenderersPerFrame(int renderers) {
  State().renderersPerFrame = std::max(renderers, 1);
}
int QualitySettings::streamingMipmapsMaxFileIORequests() { return State().fileRequests; }
void QualitySettings::SetStreamingMipmapsMaxFileIORequests(int requests) {
  State().fileRequests = std::max(requests, 1);
}

}  // namespace engine::render
