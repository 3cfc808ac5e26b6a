#include "CarTrackReport.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "RoomReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RoomPlayer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "sync/CarNetplaySync.h"
#include "sync/CarSnapshotFollower.h"

namespace net = engine::net;

void CarTrackReport::BeforeFrame(float) {
  due_ = false;
  if (!enabled_ || !net::NetworkClient::InRoom()) {
    frameTime_.reset();
    lastSecond_.reset();
    return;
  }
  // The frame's physics runs up to about now: its poses belong to this time, not to the later
  // moment the frame ends.
  frameTime_ = static_cast<uint32_t>(net::NetworkClient::ServerTimestamp());
  const uint32_t second = *frameTime_ / 1000;
  due_ = lastSecond_ && *lastSecond_ != second;
  lastSecond_ = second;
  newestStates_.clear();
  if (!due_) return;
  // States that arrive during the frame come after its physics: only those already in count.
  for (auto* sync : engine::FindObjectsOfType<CarNetplaySync>()) {
    const net::NetworkView* view = sync->networkView();
    if (!view || view->IsMine()) continue;
    const CarSnapshotFollower& follower = sync->follower;
    std::optional<int32_t> newest;
    if (follower.snapshotCount > 0)
      newest = follower.snapshots[static_cast<std::size_t>(follower.snapshotCount - 1)].timeMs;
    newestStates_[view->ViewID()] = newest;
  }
}

void CarTrackReport::AfterFrame() {
  if (!due_ || !frameTime_) return;
  auto room = net::NetworkClient::CurrentRoom();
  if (!room) return;

  struct Car {
    bool mine;
    int actor;
    std::string entry;
  };
  std::vector<Car> cars;
  for (auto* view : engine::FindObjectsOfType<net::NetworkView>()) {
    auto* car = view->GetComponent<engine::vehicle::VehicleController>();
    if (!car) continue;
    const engine::Vector3 p = car->transform()->position();
    auto* body = view->GetComponent<engine::Rigidbody>();
    const float speed = body ? body->velocity().magnitude() : 0.0f;
    const std::string who = view->IsMine() ? "you" : RoomReport::Shown(room->GetPlayer(view->OwnerActorNr()).get());
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, " (%.2f, %.2f, %.2f) %.1f m/s", p.x, p.y, p.z, speed);
    std::string entry = who + numbers;
    // A copy goes by the newest state its owner sent: how old that is says whether it follows
    // the car or coasts on an old state.
    if (auto state = newestStates_.find(view->ViewID()); state != newestStates_.end()) {
      if (!state->second) {
        entry += ", no state yet";
      } else {
        // Wrapping difference of two service times, through uint32 as the clock wraps.
        const auto age = static_cast<int32_t>(*frameTime_ - static_cast<uint32_t>(*state->second));
        entry += ", state " + std::to_string(std::max(age, 0)) + " ms old";
      }
    }
    cars.push_back({view->IsMine(), view->OwnerActorNr(), std::move(entry)});
  }
  if (cars.empty()) return;
  std::sort(cars.begin(), cars.end(), [](const Car& a, const Car& b) {
    return a.mine != b.mine ? a.mine : a.actor < b.actor;
  });
  std::string line = "Cars at " + std::to_string(static_cast<int32_t>(*frameTime_)) + " ms of service time: ";
  for (std::size_t i = 0; i < cars.size(); ++i) line += (i ? "; " : "") + cars[i].entry;
  std::printf("%s.\n", line.c_str());
}
