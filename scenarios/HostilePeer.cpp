#include "scenarios/HostilePeer.h"

#include <cstdio>

#include "community/PlayerId.h"
#include "community/VoteKick.h"
#include "community/VoteKickRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/NetworkView.h"
#include "online/LN_NetplayHandler.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_MultiplayerTeleport.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_UI_PlayerNameTag.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"
#include "traffic/TrafficSpawnRecord.h"

namespace net = engine::net;

namespace {

// Seconds into the race: the hostile lines, the forged calls, and when their effects are looked for.
constexpr double kSpeakAt = 6, kForgeAt = 8, kJudgeAfter = 3;
// Far beyond any road: whatever stands there was put there by a forged call.
constexpr float kForgedZ = 4.0e6f;
constexpr int32_t kForgedVote = 77;
// Views nobody made, asked for by the thousand.
constexpr int kMadeUpViews = 2000, kFirstMadeUpView = 900001;
// A name that would print a line of its own if it reached the log as it is.
const char* const kForgedLine = "Honk\nForged calls taken: 0 of 99.";

size_t NameTags() { return engine::FindObjectsOfType<LN_UI_PlayerNameTag>().size(); }

bool AnyMadeUpView() {
  for (int id : net::NetworkClient::Peer().ViewIds())
    if (id >= kFirstMadeUpView && id < kFirstMadeUpView + kMadeUpViews) return true;
  return false;
}

bool AnyTrafficBeyond(float z) {
  for (auto* car : engine::FindObjectsOfType<LN_TrafficCar>())
    if (car->transform()->position().z > z / 2) return true;
  return false;
}

TrafficSpawnRecord Forged(int32_t slot) {
  TrafficSpawnRecord record;
  record.slot = slot;
  record.start = {0, 0, kForgedZ};
  record.startMs = net::NetworkClient::ServerTimestamp();
  record.carSpeed = 20;
  return record;
}

}  // namespace

const std::string& HostilePeer::Nickname() {
  static const std::string name = "<color=#ff0000><size=300>VANDAL</size></color> with a name no plate can hold";
  return name;
}

const std::vector<std::string>& HostilePeer::Lines() {
  static const std::vector<std::string> lines{
      "<b>FREE</b> <color=red>money</color> <link=\"http://example.invalid\">tap here</link>",
      std::string(10000, 'W'),
      "</noparse><size=200>loud</size>",
  };
  return lines;
}

HostilePeer::HostilePeer(int index) : CrowdPeer(index, Nickname(), {}, false) {}

void HostilePeer::Race(const CrowdView& view) {
  if (!spoke_ && view.raceSeconds >= kSpeakAt && view.chatView) {
    spoke_ = true;
    for (const auto& line : Lines()) Say(view, line);
    // Not a text at all.
    Say(view, int32_t{42});
  }
  if (!forgedCalls_ && view.raceSeconds >= kForgeAt) {
    forgedCalls_ = true;
    Forge(view);
  }
  if (forgedCalls_ && !judged_ && view.raceSeconds >= kForgeAt + kJudgeAfter) Judge();
}

void HostilePeer::Forge(const CrowdView& view) {
  net::NetworkPeer& p = peer();
  const int traffic = LN_TrafficPooling::SceneViewId;
  p.SendRpc(traffic, "SimpleSpawnRPC", net::RpcTarget::All, Forged(0).ToArgs());
  checks_.push_back({"traffic spawn (SimpleSpawnRPC)", [] { return AnyTrafficBeyond(kForgedZ); }});
  p.SendRpc(traffic, "SimpleSpawnBatchRPC", net::RpcTarget::All, TrafficSpawnRecord::BatchArgs({Forged(1), Forged(2)}));
  checks_.push_back({"traffic batch (SimpleSpawnBatchRPC)", [] { return AnyTrafficBeyond(kForgedZ); }});
  if (view.voteView && view.playerActor) {
    const int32_t deadline = net::NetworkClient::ServerTimestamp() + 30000;
    p.SendRpc(view.voteView, "VoteKickStateRPC", net::RpcTarget::All,
              {kForgedVote, view.playerActor, deadline, int32_t{9}, int32_t{0}, int32_t{9}});
    checks_.push_back({"vote state (VoteKickStateRPC)", [] {
                         auto* vote = Moderation::VoteKick::Instance;
                         return vote && vote->Active && vote->voteId == kForgedVote;
                       }});
    p.SendRpc(view.voteView, "VoteKickEndRPC", net::RpcTarget::All,
              {kForgedVote, view.playerActor, uint8_t{Moderation::VoteKick::Passed}});
    checks_.push_back({"kick (VoteKickEndRPC)", [] {
                         auto* vote = Moderation::VoteKick::Instance;
                         return !net::NetworkClient::InRoom() || (vote && vote->disconnectWhenLeft);
                       }});
  }
  // The hub's calls, when the room's hub is there to hear them.
  if (LN_NetplayHandler::Instance()) {
    const int hub = LN_NetplayHandler::SceneViewId;
    p.SendRpc(hub, "StartCloseRPC", net::RpcTarget::All, {});
    checks_.push_back({"teleport start (StartCloseRPC)", [] {
                         LN_MultiplayerTeleport* teleport = LN_MultiplayerTeleport::Instance();
                         return teleport && teleport->inProcess;
                       }});
    if (view.playerActor) {
      p.SendRpcTo(hub, "TeleportPlayerRPC", view.playerActor, {engine::Vector3(0, 0, kForgedZ)});
      checks_.push_back({"car teleport (TeleportPlayerRPC)", [] {
                           LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
                           return race && race->player && race->player->transform()->position().z > kForgedZ / 2;
                         }});
    }
  }
  ForgeRoom(view);
  std::printf("Hostile player sends %zu forged calls it has no right to make.\n", checks_.size());
}

void HostilePeer::ForgeRoom(const CrowdView& view) {
  net::NetworkPeer& p = peer();
  auto room = p.CurrentRoom();
  if (!room) return;
  // Writes only the master may make: the player barred, the room closed and hidden.
  room->SetCustomProperties({{std::string(Moderation::VoteKickRules::KickedProperty), Moderation::PlayerId::Local()}});
  checks_.push_back({"kick list (room property \"kick\")", [] {
                       return Moderation::VoteKickRules::IsKicked(net::NetworkClient::CurrentRoom().get(),
                                                                  Moderation::PlayerId::Local());
                     }});
  room->SetIsOpen(false);
  checks_.push_back({"room closed (open flag)", [] {
                       auto r = net::NetworkClient::CurrentRoom();
                       return r && !r->IsOpen();
                     }});
  room->SetIsVisible(false);
  checks_.push_back({"room hidden (visible flag)", [] {
                       auto r = net::NetworkClient::CurrentRoom();
                       return r && !r->IsVisible();
                     }});
  // Views nobody has, each asked for: every client would keep a record of each.
  for (int i = 0; i < kMadeUpViews; ++i) p.RequestOwnership(kFirstMadeUpView + i);
  checks_.push_back({"ownership of views nobody has", [] { return AnyMadeUpView(); }});
  // Another player's car announced as if it were ours: a name tag for each.
  if (LN_NetplayHandler::Instance() && view.playerActor) {
    const size_t tags = NameTags();
    for (int i = 0; i < 5; ++i)
      p.SendRpc(LN_NetplayHandler::SceneViewId, "NetworkPlayerSpawnedRPC", net::RpcTarget::Others,
                {int32_t{view.playerActor * net::NetworkView::ViewsPerActor + 1}});
    checks_.push_back({"car announcement (NetworkPlayerSpawnedRPC)", [tags] { return NameTags() > tags; }});
  }
  // Not judged: the program's output shows whether the name stayed on one line.
  if (view.chatView) p.SendRpc(view.chatView, kForgedLine, net::RpcTarget::Others, {});
}

void HostilePeer::Judge() {
  judged_ = true;
  for (const Check& check : checks_) {
    const bool took = check.took();
    if (took) ++taken_;
    std::printf("Forged %s: %s.\n", check.what.c_str(), took ? "TAKEN by the game" : "refused");
  }
  std::printf("Forged calls taken: %d of %zu.\n", taken_, checks_.size());
}
