/*
 * Keeps one set of baked probes per scene handle, plus a count of rebuild requests, in a single
 * state that a reset replaces whole.
 */
#include "engine/render/LightProbes.h"

#include <map>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

struct State {
  std::map<int, std::shared_ptr<LightProbes>> byScene;
  int tetrahedralizeRequests = 0;
};

State& state() {
  static State s;
  return s;
}

const bool registered = OnReset([] { state() = State{}; });

}  // namespace

std::shared_ptr<LightProbes> LightProbes::GetInstantiatedLightProbesForScene(Scene scene) {
  // An unloaded scene gives null even while its entry is still in the table.
  if (!scene.isLoaded()) return nullptr;
  auto it = state().byScene.find(scene.handle);
  return it == state().byScene.end() ? nullptr : it->second;
}

void LightProbes::SetForScene(Scene scene, std::shared_ptr<LightProbes> probes) {
  state().byScene[scene.handle] = std::move(probes);
}

bool LightProbes::ReplaceBakedProbes(const std::vector<SphericalHarmonicsL2>& probes) {
  // The sizes are compared before anything is written, so a refused list leaves the old lighting
  // whole.
  if (probes.size() != positions.size()) return false;
  bakedProbes = probes;
  return true;
}

void LightProbes::TetrahedralizeAsync() { ++state().tetrahedralizeRequests; }

int LightProbes::tetrahedralizeRequests() { return state().tetrahedralizeRequests; }

}  // namespace engine::render
