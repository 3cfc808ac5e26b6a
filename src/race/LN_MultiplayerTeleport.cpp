/*
 * Fades every client's screen to black, moves the cars back along z and opens the screens again.
 * Each online frame first runs UpdateState, which turns inProcess into overlay opacity and reports
 * a black or opening screen as a player property. UpdateMaster then runs on the master alone: it
 * reads the car positions and those properties, and drives the other clients through
 * LN_NetplayHandler. StartClose sets inProcess; StartOpen or the GiveUp limit clears it.
 * TeleportAll relies on the backDistance that Start works out, which stays 0 if Start returns
 * early.
 */
#include "race/LN_MultiplayerTeleport.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "online/LN_NetplayHandler.h"
#include "race/DuplicateLightProbesOnStart.h"
#include "race/LN_FixFloatingOrigin.h"

namespace net = engine::net;

namespace {

engine::Ref<LN_MultiplayerTeleport> instance;
// The flag exists for its initializer, which registers the callback that empties the instance
// pointer.
const bool registered = engine::OnReset([] { instance = {}; });

constexpr const char* kClosedEye = "ClEye";

bool IsOnline() { return net::NetworkClient::IsConnected() && !net::NetworkClient::OfflineMode(); }

/// The local player's "ClEye"; none when it was never set.
std::optional<bool> LocalClosedEye() {
  return net::NetworkClient::LocalPlayer()->CustomProperties().GetBool(kClosedEye);
}

}  // namespace

LN_MultiplayerTeleport* LN_MultiplayerTeleport::Instance() { return instance.get(); }

void LN_MultiplayerTeleport::Awake() { instance = engine::Ref<LN_MultiplayerTeleport>(this); }

void LN_MultiplayerTeleport::OnDestroy() {
  // Only the current holder clears the pointer, so destroying an older component does not
  // unregister a newer one.
  if (instance.get() == this) instance = {};
}

void LN_MultiplayerTeleport::Start() {
  bool missing = std::any_of(spawnPoints.begin(), spawnPoints.end(), [](const auto& point) { return !point; });
  if (spawnPoints.empty() || missing) {
    engine::Debug::LogError("Spawn Points cannot be null or empty.");
    return;
  }
  LN_FixFloatingOrigin* origin = LN_FixFloatingOrigin::Instance();
  if (!origin || !IsOnline()) return;
  DuplicateLightProbesOnStart probes;
  probes.Duplicate();
  // A whole number of chunks, so the spawn points land on the same piece of road.
  const float chunk = origin->zLimit;
  // With a chunk of 3000, floor(8000 / 3000) is 2 and backDistance becomes -6000. A chunk of zero
  // or less would break the division, so the shift then stays as it was.
  if (chunk > 0) backDistance = -(chunk * std::floor(teleportDistance / chunk));
  if (finishPrefab)
    finishSpawned = engine::Ref<engine::GameObject>(engine::Instantiate(
        *finishPrefab, {finishXOffset, finishYOffset, teleportDistance}, engine::Quaternion::identity()));
}

void LN_MultiplayerTeleport::Update() {
  if (!IsOnline()) return;
  UpdateState();
  UpdateMaster();
}

void LN_MultiplayerTeleport::UpdateMaster() {
  if (!net::NetworkClient::IsMasterClient()) return;
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  if (!registry) return;
  std::vector<engine::vehicle::VehicleController*> cars = registry->allVehicles();
  if (cars.empty()) return;
  // Starting below every real position keeps the maximum right even when all cars stand at
  // negative z.
  float leading = -INFINITY;
  for (auto* car : cars) leading = std::max(leading, car->transform()->position().z);
  // Without the inProcess test each frame past the limit would renew startTime, and the GiveUp
  // limit could not be reached.
  if (leading > teleportDistance && !inProcess) {
    StartClose();
    if (LN_NetplayHandler* hub = LN_NetplayHandler::Instance()) hub->StartClose();
  }
  // The cool-down runs on every master frame that finds cars, also while the screens close, so a
  // new close can go black and still wait here for the rest of it.
  timeout = std::max(timeout - engine::Time::deltaTime(), 0.0f);
  if (inProcess && IsAllClosed() && timeout < 0.01f)
    if (LN_NetplayHandler* hub = LN_NetplayHandler::Instance()) hub->TeleportAndOpen();
}

void LN_MultiplayerTeleport::UpdateState() {
  if (inProcess && engine::Time::time() - startTime > GiveUp) {
    // Someone never reported black: open anyway (the master also sends the cars back).
    TeleportAll();
    inProcess = false;
  }
  if (!canvasGroup) return;
  const float step = engine::Time::deltaTime();
  // The step equals the frame time, so a full fade between 0 and 1 takes one second.
  float opacity = engine::Mathf::MoveTowards(canvasGroup->alpha(), inProcess ? 1.0f : 0.0f, step);
  canvasGroup->SetAlpha(opacity);
  const bool black = engine::Mathf::Approximately(opacity, 1);
  // An unset property differs from both true and false, so either branch below writes it the first
  // time. While opening, false is written as soon as the overlay is no longer fully opaque.
  std::optional<bool> reported = LocalClosedEye();
  // Written until the local copy shows it, so a lost write is repeated.
  if (inProcess && black && reported != true)
    net::NetworkClient::LocalPlayer()->SetCustomProperties({{kClosedEye, true}});
  else if (!inProcess && !black && reported != false)
    net::NetworkClient::LocalPlayer()->SetCustomProperties({{kClosedEye, false}});
  // The overlay catches input for as long as it is visibly dark, and lets it through once nearly
  // transparent.
  canvasGroup->SetInteractable(opacity > 0.05f);
  canvasGroup->SetBlocksRaycasts(opacity > 0.05f);
}

bool LN_MultiplayerTeleport::IsBlackScreen() const { return canvasGroup && canvasGroup->alpha() == 1.0f; }

bool LN_MultiplayerTeleport::IsAllClosed() {
  for (const auto& player : net::NetworkClient::PlayerList())
    if (!player || player->CustomProperties().GetBool(kClosedEye) != true) return false;
  return true;
}

void LN_MultiplayerTeleport::StartClose() {
  inProcess = true;
  startTime = engine::Time::time();
}

void LN_MultiplayerTeleport::StartOpen() { inProcess = false; }

void LN_MultiplayerTeleport::TeleportAll() {
  if (!net::NetworkClient::IsMasterClient()) return;
  // Set before the lookups below, so the cool-down starts even if no car can be moved.
  timeout = CoolDown;
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  if (!registry) return;
  std::vector<engine::vehicle::VehicleController*> cars = registry->allVehicles();
  const int count = static_cast<int>(spawnPoints.size());
  for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
    // With 4 spawn points, car 5 takes point 1. With none, index equals i, fails the range test
    // below and logs an error for each car instead of dividing by zero.
    const int index = count > 0 ? i % count : i;
    engine::Transform* spawn = index < count ? spawnPoints[static_cast<size_t>(index)].get() : nullptr;
    if (!spawn) {
      engine::Debug::LogError(engine::Format("Missing spawn point {0}.", index));
      continue;
    }
    engine::vehicle::VehicleController* car = cars[static_cast<size_t>(i)];
    if (!car) continue;
    engine::Vector3 target = spawn->position() + engine::Vector3{0, 0, backDistance};
    auto* view = car->GetComponent<net::NetworkView>();
    if (!view) {
      engine::Debug::LogError("Missing netplay view on car " + car->gameObject()->name() + ".");
      continue;
    }
    LN_NetplayHandler* hub = LN_NetplayHandler::Instance();
    if (!hub) {
      engine::Debug::LogError("Missing netplay handler.");
      continue;
    }
    // The move is addressed to the player controlling the car's view; the master does not set the
    // transform here.
    hub->TeleportPlayer(target, view->Controller());
  }
}
