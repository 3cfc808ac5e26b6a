#pragma once

// What every peer-tuner fuzz program does: another player's car, as this client holds it, with one
// tuner of the kind under test; each input reaches that tuner either as the bare value text or
// wrapped in a whole tuning record, zipped as the room carries it, so the gzip check and the
// record reader pass it on. The first byte picks the way.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "backend/TunerInfo.h"
#include "backend/TuningData.h"
#include "backend/Zipper.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "tuning/TuningManager.h"

namespace fuzz {

template <class T>
struct PeerTunerCar {
  TuningManager* manager = nullptr;
  T* tuner = nullptr;
};

/// A peer's car controlled by actor 2, carrying one tuner made ready by `setup`.
template <class T>
PeerTunerCar<T> MakePeerTunerCar(const std::function<void(T&)>& setup = {}) {
  engine::Debug::SilenceSink();
  auto* root = engine::GameObject::Create("Peer Car");
  root->SetActive(false);
  PeerTunerCar<T> car{root->AddComponent<TuningManager>(), root->AddComponent<T>()};
  if (setup) setup(*car.tuner);
  car.manager->saveName = "Peer";
  car.manager->_tuners = {car.tuner};
  TuningManager::View view;
  view.isMine = false;
  view.controllerActor = 2;
  car.manager->view = view;
  root->SetActive(true);
  return car;
}

/// Feeds one input to the car's tuner; `holds` says whether what it holds afterwards is within
/// its bounds. Whatever it holds also reads back unchanged from its own text.
template <class T>
void FeedPeerTuner(PeerTunerCar<T>& car, const std::uint8_t* data, std::size_t size,
                   const std::function<bool(T&)>& holds = {}) {
  if (size == 0) return;
  const std::string_view value(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1) {
    car.tuner->SetFromPeerJson(value);
  } else {
    TuningData record({TunerInfo(car.tuner->Name(), std::string(value))});
    car.manager->LoadTuners(Zipper::Zip(record.ToJson()), 2);
  }
  if (holds && !holds(*car.tuner)) __builtin_trap();
  const std::string held = car.tuner->GetJson();
  car.tuner->SetFromJson(held);
  if (car.tuner->GetJson() != held) __builtin_trap();
  // The frame's end delivers queued loads and frees replaced parts, so inputs leave nothing
  // behind and the leak check runs only on a real leak.
  engine::PlayerLoop::RunFrame(0.02f);
}

}  // namespace fuzz
