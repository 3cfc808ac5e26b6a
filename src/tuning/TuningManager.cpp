/*
 * Moves a car's tuning between its tuners, the stored record and the room. LoadHolder picks the
 * record and either applies it here or, in a room, sends it out, in which case it is applied when
 * the "LoadTuners" message arrives. Both ways end in LoadTunersStr, which matches entries to
 * tuners by name. The view decides the route and whose record is accepted, so it is refreshed
 * before those decisions.
 */
#include "tuning/TuningManager.h"

#include <set>

#include "engine/core/Debug.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "tuning/DataHelper.h"
#include "tuning/ITuner.h"

namespace {

ITuner* AsTuner(const engine::Ref<engine::Component>& component) { return dynamic_cast<ITuner*>(component.get()); }

}  // namespace

std::vector<ITuner*> TuningManager::GetTuners() const {
  std::vector<ITuner*> tuners;
  // Empty references and components that are not tuners are skipped, so this can be shorter than
  // TunersCount().
  for (const auto& component : _tuners)
    if (ITuner* tuner = AsTuner(component)) tuners.push_back(tuner);
  return tuners;
}

// Runs once; tuners added to _tuners later are not found by name. One duplicate name clears the
// whole map, after which FindTuner gives null and LoadTunersStr applies nothing.
bool TuningManager::BuildNames() {
  if (namesBuilt_) return namesValid_;
  namesBuilt_ = true;
  std::set<std::string> seen;
  for (const auto& component : _tuners) {
    ITuner* tuner = AsTuner(component);
    if (!tuner) continue;
    std::string name = tuner->Name();
    if (!seen.insert(name).second) {
      engine::Debug::LogError("Two tuners of " + saveName + " are named " + name);
      names_.clear();
      return namesValid_ = false;
    }
    names_.emplace_back(std::move(name), component);
  }
  return namesValid_ = true;
}

ITuner* TuningManager::FindTuner(std::string_view name) {
  if (!BuildNames()) return nullptr;
  for (const auto& [key, component] : names_)
    if (key == name) return AsTuner(component);
  return nullptr;
}

TuningData TuningManager::GetTunersDataForce() const {
  TuningData data;
  for (ITuner* tuner : GetTuners()) data.tuners.emplace_back(tuner->Name(), tuner->GetJson());
  return data;
}

void TuningManager::Save() {
  currentData = GetTunersDataForce();
  DataHelper::Save(Key(), currentData);
}

void TuningManager::SaveTunersToHolder() { currentData = GetTunersDataForce(); }

bool TuningManager::LoadSaved(std::string& str) {
  if (engine::PlayerPrefs::HasKey(Key())) {
    auto stored = DataHelper::Load(Key());
    // currentData is still untouched here, and LoadHolder stops, so the tuners keep their present
    // values.
    if (!stored) return false;
    currentData = std::move(*stored);
  } else {
    currentData = GetTunersDataForce();
  }
  str = currentData.ToJson();
  return true;
}

void TuningManager::LoadHolder(bool loadFromSaved) {
  RefreshView();
  std::string str;
  if (loadFromSaved) {
    if (!LoadSaved(str)) return;
  } else {
    str = currentData.ToJson();
  }
  // Not applied directly here: the message goes to every player, this one included, so all copies
  // change through the same path.
  if (view && engine::net::NetworkClient::IsConnected() &&
      view->controllerActor != engine::net::RoomPlayer::NoActor && view->sendLoadTuners) {
    view->sendLoadTuners(Zipper::Zip(str));
    return;
  }
  LoadTunersStr(str);
}

void TuningManager::Load(TuningData newHolder) {
  currentData = std::move(newHolder);
  LoadHolder(false);
}

void TuningManager::LoadFromSaved() { LoadHolder(true); }

void TuningManager::LoadTuners(std::span<const std::uint8_t> holderJson, int senderActor) {
  // A car without a controller accepts no record, because NoActor is ruled out before the
  // comparison.
  if (!view || senderActor == engine::net::RoomPlayer::NoActor || senderActor != view->controllerActor) {
    engine::Debug::LogWarning("LoadTuners for " + saveName + " from a player who does not control the car ignored");
    return;
  }
  auto text = Zipper::UnzipToString(holderJson, kMaxPeerRecordSize);
  if (!text) {
    engine::Debug::LogWarning("LoadTuners for " + saveName + " is not a record of an acceptable size");
    return;
  }
  LoadTunersStr(*text);
}

// The text is read only on another player's car. On the own car currentData is applied instead, so
// callers such as LoadHolder have to fill it first.
void TuningManager::LoadTunersStr(std::string_view holderJson) {
  if (!BuildNames()) return;
  bool peer = IsPeerCopy();
  if (peer) {
    try {
      // The record is parsed before it is assigned, so a malformed text leaves currentData as it
      // was and no tuner is touched.
      currentData = TuningData(holderJson);
    } catch (const engine::JsonError& error) {
      engine::Debug::LogWarning("Received tuning of " + saveName + " is not a record: " + error.what());
      return;
    }
  }
  std::set<std::string> applied;
  // A copy: a tuner's own apply may not replace the record being walked.
  TuningData record = currentData;
  for (const TunerInfo& entry : record.tuners) {
    ITuner* tuner = FindTuner(entry.key);
    if (!tuner) continue;
    applied.insert(entry.key);
    // Values that came from another player go through the tuner's separate peer entry point.
    if (peer)
      tuner->SetFromPeerJson(entry.value);
    else
      tuner->SetFromJson(entry.value);
  }
  // Tuners that the record does not mention are reset, so the look depends on the record alone and
  // not on what was mounted before.
  for (const auto& [name, component] : names_)
    if (!applied.contains(name))
      if (ITuner* tuner = AsTuner(component)) tuner->ResetAndApply();
}

void TuningManager::RefreshView() {
  engine::net::NetworkView* own = networkView();
  if (!own) return;
  // Created only when absent: a new View on each refresh would drop the sendLoadTuners that
  // BindRoom stored.
  if (!view) view = View{};
  view->isMine = own->IsMine();
  const int controller = own->ControllerActorNr();
  // An actor number of 0 or below becomes NoActor, so the other checks have one value to test for.
  view->controllerActor = controller > 0 ? controller : engine::net::RoomPlayer::NoActor;
}

void TuningManager::BindRoom() {
  if (!networkView()) return;
  RefreshView();
  view->sendLoadTuners = [this](const Zipper::Bytes& zipped) {
    // The network view is looked up again at each send, as it may be gone by then.
    if (engine::net::NetworkView* own = networkView())
      own->Rpc("LoadTuners", engine::net::RpcTarget::AllBuffered, {zipped});
  };
  OnRpc("LoadTuners", [this](const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info) {
    const auto* zipped = engine::net::ArgAs<std::vector<std::uint8_t>>(args, 0);
    if (!zipped) {
      engine::Debug::LogWarning("LoadTuners for " + saveName + " without a record ignored");
      return;
    }
    // Judged by who controls the car as the room sees it when the record arrives.
    RefreshView();
    // A message without a sender is passed on as NoActor, which LoadTuners ignores.
    LoadTuners(*zipped, info.sender ? info.sender->ActorNumber() : engine::net::RoomPlayer::NoActor);
  });
}

void TuningManager::Awake() {
  // Comes first because it fills the view that the next test and LoadHolder read, and registers
  // the receiver before anything is sent.
  BindRoom();
  bool peerCopy = view && !view->isMine && engine::net::NetworkClient::IsConnected() &&
                  view->controllerActor != engine::net::RoomPlayer::NoActor;
  // Another player's car in a room skips the local store and waits for its controller's buffered
  // record; loading here would show this client's own stored tuning on it.
  if (!peerCopy) LoadHolder(true);
}
