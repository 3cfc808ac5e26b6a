#include "engine/render/CameraRig.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reset.h"

namespace engine::render {
namespace {

// Enabled rigs, kept by their own enable and disable so the brain never searches the scene.
std::vector<CameraRig*>& Enabled() {
  static std::vector<CameraRig*> rigs;
  return rigs;
}
std::uint64_t enableCount = 0;

const bool registered = engine::OnReset([] {
  Enabled().clear();
  enableCount = 0;
});

}  // namespace

CameraRig* CameraRig::Live() {
  CameraRig* live = nullptr;
  for (CameraRig* rig : Enabled()) {
    if (!live || rig->priority > live->priority ||
        (rig->priority == live->priority && rig->enabledAt_ > live->enabledAt_))
      live = rig;
  }
  return live;
}

void CameraRig::OnEnable() {
  enabledAt_ = ++enableCount;
  auto& rigs = Enabled();
  if (std::find(rigs.begin(), rigs.end(), this) == rigs.end()) rigs.push_back(this);
}

void CameraRig::OnDisable() {
  auto& rigs = Enabled();
  rigs.erase(std::remove(rigs.begin(), rigs.end(), this), rigs.end());
}

}  // namespace engine::render
