#include "race/LN_FixFloatingOrigin.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkClient.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/TeleportableCamera.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"

namespace {

engine::Ref<LN_FixFloatingOrigin> instance;
const bool registered = engine::OnReset([] { instance = {}; });

// At most one shift in this much game time.
constexpr float kTeleportInterval = 5;

}  // namespace

LN_FixFloatingOrigin* LN_FixFloatingOrigin::Instance() { return instance.get(); }

void LN_FixFloatingOrigin::Awake() { instance = engine::Ref<LN_FixFloatingOrigin>(this); }

void LN_FixFloatingOrigin::OnDestroy() {
  if (instance.get() == this) instance = {};
}

void LN_FixFloatingOrigin::Update() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  if (!enabledTeleport || !registry || !registry->activePlayerVehicle) return;
  if (engine::Time::time() - lastTeleportTime < kTeleportInterval) return;
  float z = registry->activePlayerVehicle->transform()->position().z;
  if (z >= zLimit)
    ResetBack(true);
  else if (z < 0)
    ResetBack(false);
}

void LN_FixFloatingOrigin::MoveTogether(const engine::Vector3& offset) {
  // As if all hung from one parent moved once: each ends where it was plus the offset, also
  // when one target sits below another. Outer ones go first, so an inner one is placed last.
  struct Move {
    engine::Transform* transform;
    engine::Vector3 to;
    int depth;
  };
  std::vector<Move> moves;
  moves.reserve(targetGameObjects.size());
  for (auto& target : targetGameObjects) {
    engine::Transform* t = target->transform();
    int depth = 0;
    for (engine::Transform* p = t->parent(); p; p = p->parent()) ++depth;
    moves.push_back({t, t->position() + offset, depth});
  }
  std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.depth < b.depth; });
  for (const Move& move : moves) move.transform->SetPosition(move.to);
}

void LN_FixFloatingOrigin::MoveCameras(const engine::Vector3& offset) {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  engine::vehicle::VehicleCamera* playerCamera = registry ? registry->activePlayerCamera.get() : nullptr;
  if (auto* teleportable = dynamic_cast<TeleportableCamera*>(playerCamera)) teleportable->TeleportBack(offset, true);
  if (engine::render::Camera* mainCamera = engine::render::Camera::main(); mainCamera && playerCamera) {
    mainCamera->transform()->SetPosition(mainCamera->transform()->position() + offset);
    if (auto* data = mainCamera->GetComponent<engine::render::PipelineCameraData>()) data->resetHistory = true;
  }
}

void LN_FixFloatingOrigin::ResetBack(bool forward) {
  targetGameObjects.clear();
  if (auto* traffic = LN_TrafficPooling::Instance())
    for (auto& car : traffic->_trafficCars)
      if (car) targetGameObjects.emplace_back(car->gameObject());
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  engine::vehicle::VehicleController* playerCar = registry ? registry->activePlayerVehicle.get() : nullptr;
  if (playerCar) targetGameObjects.emplace_back(playerCar->gameObject());

  const engine::Vector3 offset(0, 0, forward ? -zLimit : zLimit);
  MoveTogether(offset);
  MoveCameras(offset);

  lastTeleportTime = engine::Time::time();
  // The run adds each frame's displacement to its distance; the jump is not driving. A crashed run
  // adds nothing more, so there is nothing to take back: its final distance still pays a doubled
  // reward and counts in the distance driven in all.
  if (auto* race = LN_GamePlayHandler::Instance(); race && race->player && !race->player->crashed)
    race->player->distance -= zLimit / 1000.0f;
  chunksTeleported_ += forward ? 1 : -1;
  engine::net::NetworkClient::LocalPlayer()->SetCustomProperties({{"cTP", chunksTeleported_}});
  engine::Physics::SyncTransforms();
  engine::Debug::Log(engine::Format("[FloatingOrigin] Shifted the world by {0} m along z (chunks: {1}).", offset.z,
                                    chunksTeleported_));
}
