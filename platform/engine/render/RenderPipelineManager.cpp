#include "engine/render/RenderPipelineManager.h"

#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/Reset.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ReflectionProbe.h"

namespace engine::render {
namespace {

bool& InLoop() {
  static bool inLoop = false;
  return inLoop;
}

// The player loop forgets its callbacks on a reset, so the hook goes in again afterwards.
const bool registered = OnReset([] { InLoop() = false; });

}  // namespace

StaticEvent<> RenderPipelineManager::onBeforeRender;
StaticEvent<const Camera&> RenderPipelineManager::beginCameraRendering;
StaticEvent<const Camera&> RenderPipelineManager::endCameraRendering;

void RenderPipelineManager::EnsureInLoop() {
  if (InLoop()) return;
  InLoop() = true;
  PlayerLoop::AddCallback(LoopStage::Render, [] { RenderFrame(); });
}

void RenderPipelineManager::RenderFrame() {
  onBeforeRender.Raise();
  // Probes are brought up to date before any camera reflects them.
  ScriptableRuntimeReflectionSystemSettings::Tick();
  // Kept between frames; a render from inside a render (none today) gets lists of its own.
  static std::vector<Camera*> order;
  static std::vector<Ref<Camera>> kept;
  static bool busy = false;
  std::vector<Camera*> ownOrder;
  std::vector<Ref<Camera>> ownCameras;
  std::vector<Camera*>& sorted = busy ? ownOrder : order;
  std::vector<Ref<Camera>>& cameras = busy ? ownCameras : kept;
  struct Hold {
    bool outer;
    std::vector<Ref<Camera>>& cameras;
    ~Hold() {
      // No handle outlives the frame, even when a handler threw.
      cameras.clear();
      if (outer) busy = false;
    }
  } hold{!busy, cameras};
  busy = true;
  Camera::AllCameras(sorted);
  cameras.assign(sorted.begin(), sorted.end());
  // A handler of an earlier camera may switch a later one off or destroy it.
  for (const auto& camera : cameras)
    if (camera && camera->isActiveAndEnabled()) FrameRenderer::RenderInFrame(*camera);
}

}  // namespace engine::render
