#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "online/LN_NetplayHandler.h"
#include "race/LN_FixFloatingOrigin.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_RoadPooling.h"
#include "sync/CarNetplaySync.h"

using engine::Vector3;

void LN_NetplayHandler::TeleportLocalCar(const Vector3& position) {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  LN_PlayerHandler* player = race ? race->player.get() : nullptr;
  if (!player) return;
  engine::Transform* car = player->transform();
  const Vector3 from = car->position();
  car->SetPositionAndRotation(position, engine::Quaternion::identity());
  // The road is laid around the camera, so the camera has to be where the car now is.
  LN_FixFloatingOrigin::MoveCameras(position - from);
  if (LN_RoadPooling* roads = LN_RoadPooling::Instance()) roads->AnimateRoads();
  engine::Physics::SyncTransforms();
  player->CheckGroundGap();
  // The run measures from its last-frame position: moving that along keeps the jump out of
  // both the distance and the score, also when the run is not counting this frame.
  player->previousPosition += position - from;
  player->lastRightZPos = car->position().z - 10;
  if (engine::Rigidbody* body = player->Rigid()) {
    body->SetVelocity({0, 0, race->minimumSpeed / 1.75f});
    body->SetAngularVelocity(Vector3::zero());
  }
  if (auto* sync = player->GetComponent<CarNetplaySync>()) sync->Teleport();
}
