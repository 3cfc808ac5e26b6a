/*
 * Runs votes on removing a player from a room. A client asks the master to start or to count a
 * vote; the master alone keeps the ballot (counting, countedTarget, voters, votes) and sends every
 * change to all. Each client mirrors the last announced state in Active, voteId, TargetActor and
 * the tallies, and bumps Version when that mirror changes. The master's Finish decides the result,
 * and OnEnd acts on it at each client.
 */
#include "community/VoteKick.h"

#include <algorithm>
#include <cmath>

#include "community/ChatManager.h"
#include "community/PenaltyNotice.h"
#include "community/PlayerId.h"
#include "community/UserText.h"
#include "community/VoteKickRules.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RoomPlayer.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleRegistry.h"

namespace net = engine::net;

namespace Moderation {

VoteKick* VoteKick::Instance = nullptr;

namespace {

// A reset drops the world without OnDestroy, so the instance is forgotten here.
const bool registered = engine::OnReset([] { VoteKick::Instance = nullptr; });

// Server time wraps around the int32 range.
int32_t WrappedDiff(int32_t a, int32_t b) {
  // Subtracts as unsigned because signed overflow is undefined: -2147483648 minus 2147483647 gives
  // 1, the true distance across the wrap.
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

float Now() { return engine::Time::unscaledTime(); }

// The master's count as a count can be: about a player of the room, votes no more than voters,
// voters no more than the room holds, a deadline no later than a vote lasts (with room for latency).
bool PlausibleState(const int32_t (&v)[6]) {
  constexpr int32_t kLatencySlackMs = 5000;
  auto room = net::NetworkClient::CurrentRoom();
  if (!room || !room->GetPlayer(v[1])) return false;
  const int32_t yes = v[3], no = v[4], eligible = v[5];
  const int seats = std::max(room->PlayerCount(), room->MaxPlayers());
  // Compares by subtraction, since yes + no could overflow with values from the network; no and
  // eligible are known not to be negative by then.
  if (yes < 0 || no < 0 || eligible < 0 || eligible > seats || yes > eligible - no) return false;
  // Only a deadline too far ahead is refused; one just passed is still accepted, as a message may
  // arrive late.
  return WrappedDiff(v[2], net::NetworkClient::ServerTimestamp()) <= VoteKick::VoteMilliseconds + kLatencySlackMs;
}

}  // namespace

void VoteKick::Awake() {
  Instance = this;
  // Starts the waiting time that CanStart demands before this player may open a vote.
  joinedAt = Now();
  OnRpc("VoteKickStartRPC", [this](const auto& args, const auto& info) { OnStartRequest(args, info); });
  OnRpc("VoteKickCastRPC", [this](const auto& args, const auto& info) { OnCast(args, info); });
  OnRpc("VoteKickStateRPC", [this](const auto& args, const auto& info) { OnState(args, info); });
  OnRpc("VoteKickEndRPC", [this](const auto& args, const auto& info) { OnEnd(args, info); });
}

void VoteKick::OnDestroy() {
  // A newer instance may have registered itself already and must not be cleared.
  if (Instance == this) Instance = nullptr;
}

int32_t VoteKick::SecondsLeft() const {
  if (!Active) return 0;
  const int32_t left = WrappedDiff(deadline, net::NetworkClient::ServerTimestamp());
  // Rounds up, so 1 ms left shows as 1 and 1,001 ms as 2; zero appears only when the deadline is
  // reached.
  return left <= 0 ? 0 : static_cast<int32_t>(std::ceil(left / 1000.0));
}

bool VoteKick::IsLocalTarget() const {
  auto local = net::NetworkClient::LocalPlayer();
  // TargetActor keeps its value after a vote ends, so it means something only while Active.
  return Active && local && local->ActorNumber() == TargetActor;
}

// An actor without an entry is not cooling down.
bool VoteKick::CoolingDown(const std::map<int32_t, float>& times, int32_t actor, float seconds) {
  auto it = times.find(actor);
  return it != times.end() && Now() - it->second < seconds;
}

// Spares the master hopeless requests. The master does not rely on it and checks the player count
// and cooldowns again in OnStartRequest.
bool VoteKick::CanStart(const net::RoomPlayer* target) const {
  auto room = net::NetworkClient::CurrentRoom();
  if (!room || net::NetworkClient::OfflineMode() || !target || target->IsLocal() || Active) return false;
  if (room->PlayerCount() < VoteKickRules::MinPlayers) return false;
  const float now = Now();
  if (now - joinedAt < VoteKickRules::MinSecondsInRoom || now - lastStart < VoteKickRules::StartCooldownSeconds)
    return false;
  return !CoolingDown(failedAt, target->ActorNumber(), VoteKickRules::TargetCooldownSeconds);
}

void VoteKick::StartVote(const net::RoomPlayer* target) {
  net::NetworkView* view = networkView();
  if (!view || !CanStart(target)) return;
  lastStart = Now();
  // Remembered so that OnState can tell that the coming vote is this player's own and already
  // holds their yes.
  startedTarget = target->ActorNumber();
  view->Rpc("VoteKickStartRPC", net::RpcTarget::MasterClient, {startedTarget});
}

void VoteKick::Cast(bool yes) {
  net::NetworkView* view = networkView();
  if (!view || !Active || Voted || IsLocalTarget()) return;
  // Set before the master answers, so a second press sends nothing.
  Voted = true;
  ++Version;
  view->Rpc("VoteKickCastRPC", net::RpcTarget::MasterClient, {voteId, yes});
}

void VoteKick::SendToAll(const char* method, const net::NetworkArgs& args) {
  if (net::NetworkView* view = networkView()) view->Rpc(method, net::RpcTarget::All, args);
}

void VoteKick::OnStartRequest(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  auto room = net::NetworkClient::CurrentRoom();
  int32_t scratch = 0;
  const int32_t* target = net::ArgAsInt(args, 0, scratch);
  // One vote runs at a time: requests that arrive while counting are dropped without reply.
  if (!net::NetworkClient::IsMasterClient() || counting || !room || !info.sender || !target) return;
  const int32_t sender = info.sender->ActorNumber();
  if (!room->GetPlayer(*target) || *target == sender || room->PlayerCount() < VoteKickRules::MinPlayers) return;
  // Every client records entries and failed votes, so a new master can apply those two cooldowns
  // too. A sender with no entry time was not seen entering and passes that check.
  if (CoolingDown(failedAt, *target, VoteKickRules::TargetCooldownSeconds) ||
      CoolingDown(startedAt, sender, VoteKickRules::StartCooldownSeconds) ||
      CoolingDown(joinedAtByActor, sender, VoteKickRules::MinSecondsInRoom))
    return;
  countedTarget = *target;
  counting = true;
  startedAt[sender] = Now();
  // The electorate is fixed here: in a room of six the five players other than the target may
  // vote, and later arrivals may not.
  voters.clear();
  for (const auto& [actor, player] : room->Players())
    if (actor != countedTarget) voters.insert(actor);
  votes.clear();
  // Asking for the vote counts as the starter's yes, so OnCast refuses a second vote from them.
  votes[sender] = true;
  // The new id makes OnCast ignore ballots still under way for the previous vote.
  ++nextVoteId;
  // Added as unsigned so that the deadline wraps the way WrappedDiff expects.
  Announce(static_cast<int32_t>(static_cast<uint32_t>(net::NetworkClient::ServerTimestamp()) + VoteMilliseconds));
}

void VoteKick::Count(int32_t& yes, int32_t& no) const {
  yes = no = 0;
  for (const auto& [actor, vote] : votes)
    if (voters.contains(actor)) ++(vote ? yes : no);
}

// OnCast passes the existing deadline back in, so a new ballot updates the tallies without
// extending the vote.
void VoteKick::Announce(int32_t end) {
  deadline = end;
  int32_t yes = 0, no = 0;
  Count(yes, no);
  SendToAll("VoteKickStateRPC", {nextVoteId, countedTarget, end, yes, no, static_cast<int32_t>(voters.size())});
}

void VoteKick::OnCast(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  int32_t scratch = 0;
  const int32_t* vote = net::ArgAsInt(args, 0, scratch);
  const bool* yes = net::ArgAs<bool>(args, 1);
  if (!net::NetworkClient::IsMasterClient() || !counting || !vote || !yes || *vote != nextVoteId) return;
  if (!info.sender) return;
  const int32_t sender = info.sender->ActorNumber();
  // The first ballot of each voter is final.
  if (!voters.contains(sender) || votes.contains(sender)) return;
  votes[sender] = *yes;
  int32_t y = 0, n = 0;
  Count(y, n);
  const int eligible = static_cast<int>(voters.size());
  // Ends early once the vote has passed, can no longer pass or has every ballot. Voters who leave
  // stay in eligible, so their missing ballots may keep it open until the deadline.
  if (!VoteKickRules::Passes(y, eligible) && !VoteKickRules::CannotPass(n, eligible) && y + n < eligible)
    Announce(deadline);
  else
    Finish();
}

void VoteKick::Finish() {
  int32_t yes = 0, no = 0;
  Count(yes, no);
  const bool passed = VoteKickRules::Passes(yes, static_cast<int>(voters.size()));
  counting = false;
  if (passed) {
    auto room = net::NetworkClient::CurrentRoom();
    auto target = room ? room->GetPlayer(countedTarget) : nullptr;
    if (auto id = PlayerId::Of(target.get())) {
      // The room property holds the kicked ids, so the present value is read first and written
      // back with this one added.
      const auto* kicked = room->CustomProperties().Get(VoteKickRules::KickedProperty);
      room->SetCustomProperties({{std::string(VoteKickRules::KickedProperty), VoteKickRules::With(kicked, *id)}});
    }
  }
  SendToAll("VoteKickEndRPC", {nextVoteId, countedTarget, static_cast<uint8_t>(passed ? Passed : Failed)});
}

void VoteKick::Update() {
  // Only the counting master watches the clock; the other clients wait for the end message.
  if (counting && WrappedDiff(net::NetworkClient::ServerTimestamp(), deadline) >= 0) Finish();
}

void VoteKick::OnPlayerLeftRoom(const std::shared_ptr<net::RoomPlayer>& player) {
  if (!counting || player->ActorNumber() != countedTarget) return;
  // Skips Finish, so nobody is added to the kicked property. OnEnd gives this result neither a
  // chat line nor a cooldown.
  counting = false;
  SendToAll("VoteKickEndRPC", {nextVoteId, countedTarget, static_cast<uint8_t>(TargetLeft)});
}

void VoteKick::OnPlayerEnteredRoom(const std::shared_ptr<net::RoomPlayer>& player) {
  joinedAtByActor[player->ActorNumber()] = Now();
}

void VoteKick::OnMasterClientSwitched(const std::shared_ptr<net::RoomPlayer>&) {
  // Ballots went only to the old master, so the vote cannot be continued. Each client drops it by
  // itself, without an end message.
  counting = false;
  if (!Active) return;
  Active = false;
  ++Version;
}

void VoteKick::OnLeftRoom() {
  // Set only by a kick, so leaving a room in the ordinary way keeps the connection.
  if (!disconnectWhenLeft) return;
  disconnectWhenLeft = false;
  net::NetworkClient::Disconnect();
}

void VoteKick::OnState(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  if (!info.FromMaster()) return;
  int32_t values[6];
  for (size_t i = 0; i < 6; ++i) {
    int32_t scratch = 0;
    const int32_t* value = net::ArgAsInt(args, i, scratch);
    if (!value) return;
    values[i] = *value;
  }
  // Nothing has been stored yet, so a malformed or implausible message leaves the shown vote as it
  // was.
  if (!PlausibleState(values)) return;
  // Only the first state of a vote sets Voted; later tallies must not undo a ballot cast here.
  // Clearing startedTarget keeps a later vote on the same player from passing as this player's
  // own.
  if (!Active || values[0] != voteId) {
    Voted = startedTarget == values[1] && Now() - lastStart < StartCountsAsVoteSeconds;
    startedTarget = -1;
  }
  voteId = values[0];
  TargetActor = values[1];
  deadline = values[2];
  Yes = values[3];
  No = values[4];
  Eligible = values[5];
  Active = true;
  ++Version;
}

void VoteKick::OnEnd(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  int32_t scratch = 0;
  const int32_t* target = net::ArgAsInt(args, 1, scratch);
  const uint8_t* result = net::ArgAs<uint8_t>(args, 2);
  if (!info.FromMaster() || !target || !result) return;
  Active = false;
  ++Version;
  auto* chat = ChatManager::Instance;
  if (*result == Passed) {
    auto local = net::NetworkClient::LocalPlayer();
    if (local && local->ActorNumber() == *target) {
      PenaltyNotice::ShowKicked();
      // Must precede LeaveRoom, because OnLeftRoom reads it to finish with a disconnect. If
      // leaving is refused, the disconnect is made directly.
      disconnectWhenLeft = true;
      // The room takes the car away with it; a hood or wheel view rides on the car and would go too.
      if (auto* registry = engine::vehicle::VehicleRegistry::Instance())
        if (registry->activePlayerCamera) registry->activePlayerCamera->RemoveTarget();
      if (!net::NetworkClient::LeaveRoom(true)) net::NetworkClient::Disconnect();
    } else if (chat) {
      auto room = net::NetworkClient::CurrentRoom();
      // The target may be gone from the room by now, in which case the message carries an empty
      // name.
      auto player = room ? room->GetPlayer(*target) : nullptr;
      const std::string name =
          player ? ChatManager::ForChat(player->Nickname(), Censorship::UserText::MaxNicknameLength) : "";
      chat->Receive("<color=\"yellow\">" + PassedText.GetLocalizedString(name) + "</color>");
    }
  } else if (*result == Failed) {
    // Recorded at every client, since CanStart reads it locally and any of them may become master.
    failedAt[*target] = Now();
    if (chat) chat->Receive("<color=\"yellow\">" + FailedText.GetLocalizedString() + "</color>");
  }
}

}  // namespace Moderation
