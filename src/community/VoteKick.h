#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "engine/localization/LocalizedPhrase.h"
#include "engine/net/NetworkCallbacksBehaviour.h"

namespace Moderation {

/// A room's vote to kick a player: anyone may ask, the master client counts and announces, and
/// a passed vote puts the target's id on the room's kick list.
class VoteKick : public engine::net::NetworkCallbacksBehaviour {
 public:
  static VoteKick* Instance;
  static constexpr int32_t VoteMilliseconds = 30000;
  /// How long after asking the local player's start still counts as their yes.
  static constexpr float StartCountsAsVoteSeconds = 30;
  enum Result : uint8_t { Failed = 0, Passed = 1, TargetLeft = 2 };

  engine::LocalizedPhrase FailedText;
  /// {0}: the target's name.
  engine::LocalizedPhrase PassedText;
  bool Active = false;
  int32_t TargetActor = -1;
  int32_t Yes = 0;
  int32_t No = 0;
  int32_t Eligible = 0;
  bool Voted = false;
  int32_t Version = 0;
  int32_t voteId = -1;
  int32_t deadline = 0;
  float joinedAt = 0;
  float lastStart = -std::numeric_limits<float>::infinity();
  int32_t startedTarget = -1;
  std::map<int32_t, float> failedAt;
  bool counting = false;
  int32_t nextVoteId = 0;
  int32_t countedTarget = -1;
  std::set<int32_t> voters;
  std::map<int32_t, bool> votes;
  std::map<int32_t, float> startedAt;
  std::map<int32_t, float> joinedAtByActor;
  /// Kicked: disconnect once the room is left, so what was sent before still goes out.
  bool disconnectWhenLeft = false;

  int32_t SecondsLeft() const;
  bool IsLocalTarget() const;
  bool CanStart(const engine::net::RoomPlayer* target) const;
  void StartVote(const engine::net::RoomPlayer* target);
  void Cast(bool yes);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnPlayerEnteredRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnPlayerLeftRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnMasterClientSwitched(const std::shared_ptr<engine::net::RoomPlayer>& newMaster) override;
  void OnLeftRoom() override;

 private:
  void OnStartRequest(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  void OnCast(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  void OnState(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  void OnEnd(const engine::net::NetworkArgs& args, const engine::net::NetworkMessageInfo& info);
  void Count(int32_t& yes, int32_t& no) const;
  void Announce(int32_t end);
  void Finish();
  void SendToAll(const char* method, const engine::net::NetworkArgs& args);
  static bool CoolingDown(const std::map<int32_t, float>& times, int32_t actor, float seconds);
};

}  // namespace Moderation
