// Feeds arbitrary bytes to the vehicle state reader of a car, under the wire layouts its
// configuration can select (the first byte picks one), then replays what was buffered. A
// state that does not read whole must leave the car's component as it was, and no replay may
// put a non-finite pose or velocity on the car.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "sync/ByteReader.h"
#include "sync/GlideLinkVexa.h"

namespace {

void Configure(GlideLinkVexa& g, uint8_t layout) {
  g.isPositionCompressed = layout & 1;
  g.isRotationCompressed = layout & 2;
  g.isVelocityCompressed = g.isScaleCompressed = layout & 4;
  g.isAngularVelocityCompressed = layout & 8;
  g.isSmoothingAuthorityChanges = layout & 16;
  g.automaticallyResetTime = (layout & 32) == 0;
  g.syncPosition = static_cast<SyncMode>(layout >> 5);
  g.syncRotation = static_cast<SyncMode>((layout >> 2) & 7);
  g.setVelocityInsteadOfPositionOnNonOwners = layout & 64;
}

bool FinitePose(const engine::Transform& t) {
  engine::Vector3 p = t.position();
  engine::Quaternion q = t.rotation();
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) && std::isfinite(q.y) &&
         std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = (engine::Debug::SilenceSink(), true);
  (void)silenced;
  if (size == 0) return 0;
  engine::ResetAll();
  engine::Debug::SilenceSink();
  auto* car = engine::GameObject::Create("Car");
  car->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  auto* sync = car->AddComponent<GlideLinkVexa>();
  Configure(*sync, data[0]);

  // Several states from one input: each chunk is announced by a length byte.
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  while (!rest.empty()) {
    std::size_t length = std::min<std::size_t>(rest[0], rest.size() - 1);
    std::span<const std::uint8_t> state = rest.subspan(1, length);
    engine::Vector3 velocityBefore = sync->latestReceivedVelocity;
    int counterBefore = sync->receivedStatesCounter, ownerChangeBefore = sync->ownerChangeIndicator;
    NetworkStateVexa probe(*sync);
    ByteReader reader(state);
    if (!probe.Deserialize(reader, sync)) {
      bool untouched = sync->receivedStatesCounter == counterBefore && sync->ownerChangeIndicator == ownerChangeBefore &&
                       std::memcmp(&velocityBefore, &sync->latestReceivedVelocity, sizeof velocityBefore) == 0;
      if (!untouched) __builtin_trap();
    }
    sync->ReadTick(state, false);
    sync->RunUpdate(0.02f, false);
    engine::Vector3 v = car->GetComponent<engine::Rigidbody>()->velocity();
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) __builtin_trap();
    if (!FinitePose(*car->transform())) __builtin_trap();
    rest = rest.subspan(1 + length);
  }
  engine::ResetAll();
  return 0;
}
