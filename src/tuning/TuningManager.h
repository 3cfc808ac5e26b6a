#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/TuningData.h"
#include "backend/Zipper.h"
#include "engine/core/Ref.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RoomPlayer.h"

class ITuner;

/// A car's tuning: knows its tuners, builds its record from them, stores and restores it, and in
/// a room sends it to every player so all copies of the car look alike.
class TuningManager : public engine::net::NetworkBehaviour {
 public:
  /// What the car's network view tells the tuning; absent on a car without one. Filled from the
  /// car's NetworkView when it has one.
  struct View {
    /// The view belongs to this client.
    bool isMine = true;
    /// The player who controls the view; RoomPlayer::NoActor for none.
    int controllerActor = engine::net::RoomPlayer::NoActor;
    /// Sends "LoadTuners" with the zipped record to every player, buffered; set by the room.
    std::function<void(const Zipper::Bytes&)> sendLoadTuners;
  };

  /// Largest record text accepted from another player; a real record is a few kilobytes.
  static constexpr std::size_t kMaxPeerRecordSize = 64 * 1024;

  /// The car's storage name.
  std::string saveName;
  /// The car's tuners (components implementing ITuner), in record order.
  std::vector<engine::Ref<engine::Component>> _tuners;
  /// The record last loaded, received or saved.
  TuningData currentData;
  std::optional<View> view;

  std::string Key() const { return saveName + "_tuning"; }
  int TunersCount() const { return static_cast<int>(_tuners.size()); }
  /// The live tuners in list order.
  std::vector<ITuner*> GetTuners() const;
  /// The live tuner with that name; null when none (or the names clash).
  ITuner* FindTuner(std::string_view name);
  /// One entry (name, JSON) per tuner in list order.
  TuningData GetTunersDataForce() const;
  void Save();
  void SaveTunersToHolder();
  /// Shows the stored record (true) or currentData (false), locally or through the room.
  void LoadHolder(bool loadFromSaved);
  void Load(TuningData newHolder);
  void LoadFromSaved();
  /// Receiver of "LoadTuners": only from the player who controls the car's view, and only when
  /// it unzips within kMaxPeerRecordSize.
  void LoadTuners(std::span<const std::uint8_t> holderJson, int senderActor);
  /// Applies a record to the tuners; on another player's car the text is read first.
  void LoadTunersStr(std::string_view holderJson);
  /// The stored record's JSON, or the tuners' live values without one; false when the stored
  /// text cannot be decoded.
  bool LoadSaved(std::string& str);

  void Awake() override;

 private:
  bool IsPeerCopy() const { return view && !view->isMine; }
  /// Takes the car's NetworkView into `view` and answers the room's "LoadTuners"; nothing
  /// without a view.
  void BindRoom();
  /// `view` as the room sees the car's NetworkView now.
  void RefreshView();
  /// The name map, built at the first load; false when two tuners share a name.
  bool BuildNames();
  bool namesBuilt_ = false;
  bool namesValid_ = false;
  std::vector<std::pair<std::string, engine::Ref<engine::Component>>> names_;
};
