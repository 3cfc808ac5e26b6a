/*
 * Shares droplet steps among all registered windshields. Each frame the first active scheduler in
 * the list runs ProcessAll for everyone: it advances the timers, measures the due windshields
 * against the main camera, sorts those that qualify and steps the leader. The others gain a skip
 * count that lifts them in a later sort. List, ready buffer and index counter are static state
 * common to all instances.
 */
#include "weather/WindshieldOptimiser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "weather/RainObject.h"
#include "weather/WindshieldRainSurface.h"

namespace {

struct Schedule {
  std::vector<WindshieldOptimiser*> all;
  std::vector<WindshieldOptimiser*> ready;
  int counter = 0;
  std::array<engine::Vector4, 6> frustumPlanes{};
  // Clearing keeps the capacity, so the buffer does not grow until more than 16 windshields are
  // ready at once.
  Schedule() { ready.reserve(16); }
};

Schedule& S() {
  static Schedule schedule;
  return schedule;
}

// The frustum planes need no reset, as they are recomputed before each test.
const bool registered = engine::OnReset([] {
  S().all.clear();
  S().ready.clear();
  S().counter = 0;
});

constexpr float kOffScreen = std::numeric_limits<float>::max();

// Sort key, highest first. cachedDistance holds a share of the screen height, not metres, so one
// skip outweighs ordinary sizes: 0.4 skipped once scores 3.9 and goes ahead of 1.2 never skipped.
float Priority(const WindshieldOptimiser* s) {
  return s->cachedDistance() + WindshieldOptimiser::SkippedTickDistancePenalty * static_cast<float>(s->skippedTicks());
}

// Planes as (normal, distance) with the inside where normal . p + distance >= 0.
void ComputeFrustumPlanes(const engine::render::Camera& camera, std::array<engine::Vector4, 6>& planes) {
  engine::Matrix4x4 m = camera.projectionMatrix() * camera.worldToCameraMatrix();
  engine::Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  // Inside the view each clip coordinate lies between -w and w, so w plus and w minus the
  // coordinate are both at least zero. The planes stay unnormalised, which is enough because
  // BoxInside looks only at the sign.
  planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool BoxInside(const std::array<engine::Vector4, 6>& planes, const engine::Bounds& box) {
  for (const engine::Vector4& p : planes) {
    // How far the box extends from its centre along the plane's normal. With a reach of 2, a
    // centre at -1.5 still touches the inside (0.5), while one at -3 is wholly behind (-1). A box
    // outside near a corner of the frustum can still pass, since each plane is tested alone.
    float reach = std::abs(p.x) * box.extents.x + std::abs(p.y) * box.extents.y + std::abs(p.z) * box.extents.z;
    float centre = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
    if (centre + reach < 0) return false;
  }
  return true;
}

}  // namespace

const std::vector<WindshieldOptimiser*>& WindshieldOptimiser::AllInstances() { return S().all; }

void WindshieldOptimiser::Awake() {
  S().all.push_back(this);
  // The counter is not lowered on destruction, so an index is not reused before a reset and can
  // settle ties in the sort.
  _instanceIndex = S().counter++;
  // Spreads the first ticks of up to 16 cars evenly over one interval.
  _timer = _phase = static_cast<float>(_instanceIndex % 16) * 0.0625f * Interval;
  _useRainWindshield = engine::PlayerPrefs::GetInt(UseRainWindshieldKey, 0) == 1;
  if (auto* rain = _rainObject.get())
    for (const auto& surface : rain->windshieldRains)
      if (surface) surface->SetEnabled(_useRainWindshield);
}

void WindshieldOptimiser::OnDestroy() {
  // Both lists hold raw pointers, so a destroyed scheduler must leave each of them.
  auto& all = S().all;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  auto& ready = S().ready;
  ready.erase(std::remove(ready.begin(), ready.end(), this), ready.end());
}

// The first scheduler that runs this frame processes the whole list: one put away with its car
// (pooled, deactivated) must not stop every other windshield.
void WindshieldOptimiser::Update() {
  for (WindshieldOptimiser* s : S().all) {
    if (!s->isActiveAndEnabled()) continue;
    if (s == this) ProcessAll();
    return;
  }
}

void WindshieldOptimiser::ProcessAll() {
  Schedule& schedule = S();
  if (schedule.all.empty()) return;
  const float dt = engine::Time::deltaTime();
  const engine::render::Camera* camera = engine::render::Camera::main();
  schedule.ready.clear();
  for (WindshieldOptimiser* s : schedule.all) {
    s->_timer += dt;
    if (s->_timer < Interval) continue;
    bool qualifies;
    if (!s->isActiveAndEnabled()) {
      // A car put away (pooled, deactivated) is not on screen, whatever its last measure said.
      qualifies = false;
    } else if (camera) {
      bool close = false;
      s->_cachedDistance = s->GetRelativeScreenSize(camera, close);
      const RainObject* rain = s->_rainObject.get();
      qualifies = close && rain && rain->IsRainVisibleOnWindshield();
    } else {
      // Without a camera nothing is measured; a surface that never started has nothing to step.
      qualifies = s->FirstSurfaceStarted();
    }
    if (!qualifies) {
      // Stays due, and is looked at again next frame.
      s->_timer = 2 * Interval;
      s->_skippedTicks = 0;
      continue;
    }
    schedule.ready.push_back(s);
  }
  if (schedule.ready.empty()) return;
  // Equal priorities keep creation order; a plain sort, as a stable one would take a buffer every frame.
  std::sort(schedule.ready.begin(), schedule.ready.end(), [](const WindshieldOptimiser* a, const WindshieldOptimiser* b) {
    float pa = Priority(a), pb = Priority(b);
    return pa != pb ? pa > pb : a->instanceIndex() < b->instanceIndex();
  });
  for (std::size_t i = 0; i < schedule.ready.size(); ++i) {
    WindshieldOptimiser* s = schedule.ready[i];
    if (static_cast<int>(i) < MaxConcurrentTicks) {
      s->PerformFixedRateLogic();
      s->_skippedTicks = 0;
    } else {
      ++s->_skippedTicks;
    }
    // Those passed over pay the interval too: the missed step is not made up, only remembered in
    // the skip count. Subtracting keeps the remainder, so 0.040 becomes 0.007 and the average rate
    // holds.
    s->_timer -= Interval;
  }
}

bool WindshieldOptimiser::FirstSurfaceStarted() const {
  const RainObject* rain = _rainObject.get();
  if (!rain || rain->windshieldRains.empty()) return false;
  const auto* surface = rain->windshieldRains.front().get();
  return surface && surface->IsInitialized();
}

void WindshieldOptimiser::PerformFixedRateLogic() {
  // Also guards the next line, which uses the rain object and the front of its list unchecked.
  if (!FirstSurfaceStarted()) return;
  _rainObject->windshieldRains.front()->UpdateLogic().Forget();
}

// The bar is higher the more the windshield's forward axis points at the camera: about 0.154 at
// facing 1, 0.121 at 0 and 0.1 at -1.
float WindshieldOptimiser::CloseEnoughSize(float facing) { return 0.1f / (0.65f + 0.35f * (1 - facing) / 2); }

bool WindshieldOptimiser::IsObjectInFrustum(const engine::render::Camera* camera,
                                            const engine::render::Renderer* renderer) {
  if (!camera || !renderer) return false;
  ComputeFrustumPlanes(*camera, S().frustumPlanes);
  return BoxInside(S().frustumPlanes, renderer->bounds());
}

float WindshieldOptimiser::GetRelativeScreenSize(const engine::render::Camera* camera, bool& close) const {
  const RainObject* rain = _rainObject.get();
  const engine::render::Renderer* windshield = rain ? rain->windshieldRenderer.get() : nullptr;
  close = false;
  // The huge value comes with close false, so with a camera present ProcessAll drops the
  // windshield before its size can count in the sort.
  if (!camera || !IsObjectInFrustum(camera, windshield)) return kOffScreen;
  engine::Vector3 from = windshield->transform()->position();
  engine::Vector3 offset = camera->transform()->position() - from;
  float d = offset.magnitude();
  // A camera practically at the windshield's origin has no usable direction; the zero vector makes
  // facing 0.
  engine::Vector3 toCamera = d > 0.00001f ? offset / d : engine::Vector3::zero();
  float facing = engine::Vector3::Dot(windshield->transform()->forward(), toCamera);
  // The view is 2 * d * tan(fov / 2) high at distance d. At 10 m and 60 degrees that is about
  // 11.55 m, so the size is 0.13: close enough at facing 0, but not at facing 1.
  float size = 1.5f / (d * 2 * std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad));
  close = size >= CloseEnoughSize(facing);
  return size;
}
