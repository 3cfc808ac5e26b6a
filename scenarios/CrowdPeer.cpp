#include "scenarios/CrowdPeer.h"

#include <cstdio>

#include "RaceScenes.h"

#include "account/PlayerCars.h"
#include "community/PlayerId.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/RoomPlayer.h"
#include "online/RoomProperties.h"
#include "sync/ByteWriter.h"
#include "sync/PlayerCarPacket.h"

namespace net = engine::net;

namespace {

// Seconds into the race of a player's first line, between its players and between its lines.
constexpr double kFirstLine = 3, kLineStagger = 4, kLineGap = 9;
// The vote starts once the starter has been in the room longer than the vote rules ask.
constexpr double kVoteAt = 70;
// Seconds each player takes to cast its vote, one after another.
constexpr double kCastDelay = 2;
constexpr float kSpeed = 110 / 3.6f;

std::string IdOf(int index) {
  // 32 hexadecimal digits, one player's own.
  static constexpr char kDigits[] = "0123456789abcdef";
  return "5eed" + std::string(28, kDigits[(index + 1) % 16]);
}

// The start and lanes of the room's race from its map: the game's player may not be in it yet.
CrowdView StartOf(CrowdView view, const std::string& scene) {
  if (auto layout = RaceScenes::Find(scene)) {
    view.spawnX = layout->spawnX;
    view.spawnY = 0;
    view.spawnZ = layout->spawnZ;
    view.lanes = layout->laneX;
  }
  return view;
}

}  // namespace

struct CrowdPeer::Drive {
  PlayerCarPacket packet{true, true};
  std::vector<uint8_t> bytes;
  engine::Vector3 from;
  double start = -1;
};

CrowdPeer::CrowdPeer(int index, std::string nickname, std::vector<std::string> lines, bool votesToKick)
    : index_(index),
      scripted_(std::move(nickname), "crowd-" + std::to_string(index + 1)),
      lines_(std::move(lines)),
      votesToKick_(votesToKick) {
  // Published with the player's other properties when it enters a room.
  peer().SetPlayerProperties(*peer().LocalPlayer(), {{std::string(Moderation::PlayerId::PropertyKey), IdOf(index)}});
}

CrowdPeer::~CrowdPeer() {
  if (peer().IsConnected()) peer().Disconnect();
}

net::RoomSettings CrowdPeer::PeersRoom() {
  RoomProperties room;
  room.scene = "Night Highway";
  room.creator = IdOf(0);
  return room.Settings(8);
}

void CrowdPeer::Update(const CrowdView& view) {
  net::NetworkPeer& p = peer();
  if (view.region.empty()) return;
  if (!p.IsConnected()) {
    if (p.IsFullyDisconnected()) scripted_.Connect(view.region);
    return;
  }
  // The player moved to another region: the others follow.
  if (p.IsConnectedAndReady() && !p.CloudRegion().empty() && p.CloudRegion() != view.region) {
    p.Disconnect();
    return;
  }
  GoToRoom(view);
  if (!p.InRoom()) {
    carView_ = 0;  // the car went with the room
    roomPlayers_ = 0;
    return;
  }
  // A room the players made plays the map it names, as the lobby's master starts it.
  if (p.IsMasterClient() && p.RoomScene().empty())
    if (const std::string* scene = p.CurrentRoom()->CustomProperties().GetString(RoomProperties::SceneKey)) p.LoadLevel(*scene);
  // The room's maker gives the player the master role: the game then runs the traffic and counts votes.
  if (p.IsMasterClient() && view.playerActor != 0 && !handedOver_) {
    handedOver_ = true;
    if (auto room = p.CurrentRoom())
      if (auto player = room->GetPlayer(view.playerActor)) p.SetMasterClient(player);
  }
  // In a room that races already the car is out, whether the game's player is there or not.
  if (!carView_ && !p.RoomScene().empty()) PublishCar(view.raceUp ? view : StartOf(view, p.RoomScene()));
  // As the game's own car does: a steady speed sent before someone joined would never reach them.
  const int players = p.CurrentRoom()->PlayerCount();
  if (drive_ && players > roomPlayers_) drive_->packet.packet.forceSendValues = true;
  roomPlayers_ = players;
  if (!view.raceUp) return;
  FollowMaster();
  Race(view);
}

void CrowdPeer::GoToRoom(const CrowdView& view) {
  net::NetworkPeer& p = peer();
  if (!p.IsConnectedAndReady() || view.room.empty()) return;
  if (p.InRoom()) {
    if (p.CurrentRoom()->Name() == view.room) return;
    p.LeaveRoom();
    return;
  }
  if (!view.createsRoom) {
    // The others wait until the room is there rather than knock at a door that is not.
    if (view.roomOpen) p.JoinRoom(view.room);
    return;
  }
  scripted_.JoinOrCreate(view.room, PeersRoom());
}

void CrowdPeer::PublishCar(const CrowdView& view) {
  auto cars = PlayerCars::Instance();
  std::optional<std::string> prefab = cars ? cars->GetCarPathNetplay(index_ % static_cast<int>(cars->cars.size()))
                                           : std::nullopt;
  if (!prefab) return;
  // One lane each, a little way ahead of the start so the player does not start in their path.
  const float side = index_ % 2 == 0 ? 1.0f : -1.0f;
  const float x = view.lanes.empty() ? view.spawnX + side * 3.5f * static_cast<float>(index_ / 2 + 1)
                                     : view.lanes[static_cast<size_t>(index_) % view.lanes.size()];
  drive_ = std::make_shared<Drive>();
  drive_->from = {x, view.spawnY, view.spawnZ + 40.0f + 20.0f * static_cast<float>(index_)};
  carView_ = scripted_.PublishCar(*prefab, [drive = drive_](double serverTime) -> net::NetworkArgs {
    if (drive->start < 0) drive->start = serverTime;
    const float t = static_cast<float>(serverTime - drive->start);
    drive->packet.current.gas = 0.6f;
    drive->packet.current.body.position = drive->from + engine::Vector3(0, 0, kSpeed * t);
    drive->packet.current.body.velocity = {0, 0, kSpeed};
    drive->bytes.clear();
    ByteWriter writer(drive->bytes);
    if (!drive->packet.Send(writer)) return {};
    return {drive->bytes};
  });
}

void CrowdPeer::FollowMaster() {
  net::NetworkPeer& p = peer();
  const auto& calls = scripted_.calls();
  for (; seenCalls_ < calls.size(); ++seenCalls_) {
    const auto& call = calls[seenCalls_];
    auto room = p.CurrentRoom();
    auto sender = room ? room->GetPlayer(call.sender) : nullptr;
    if (!sender || !sender->IsMasterClient()) continue;
    if (call.method == "StartCloseRPC" || call.method == "TeleportAndOpenRPC") {
      p.SetPlayerProperties(*p.LocalPlayer(), {{"ClEye", call.method == "StartCloseRPC"}});
    } else if (const auto* to = net::ArgAs<engine::Vector3>(call.args, 0);
               to && call.method == "TeleportPlayerRPC" && drive_) {
      drive_->from = *to;
      drive_->start = -1;
    }
  }
}

void CrowdPeer::Say(const CrowdView& view, const net::NetworkValue& line) {
  if (view.chatView) peer().SendRpc(view.chatView, "SendRPC", net::RpcTarget::All, {line});
}

void CrowdPeer::Race(const CrowdView& view) {
  if (said_ < lines_.size() &&
      view.raceSeconds >= kFirstLine + kLineStagger * index_ + kLineGap * static_cast<double>(said_))
    Say(view, lines_[said_++]);
  if (votesToKick_) VoteToKick(view);
}

void CrowdPeer::VoteToKick(const CrowdView& view) {
  if (!view.voteView || !view.playerActor) return;
  if (index_ == 0 && !askedVote_ && view.raceSeconds >= kVoteAt) {
    askedVote_ = true;
    peer().SendRpc(view.voteView, "VoteKickStartRPC", net::RpcTarget::MasterClient, {view.playerActor});
  }
  // Every announced vote against the player gets this player's yes, once, a moment after it shows.
  for (const auto& call : scripted_.calls()) {
    if (call.method != "VoteKickStateRPC" || call.args.size() < 2) continue;
    const auto* vote = std::get_if<int32_t>(&call.args[0]);
    const auto* target = std::get_if<int32_t>(&call.args[1]);
    if (!vote || !target || *target != view.playerActor || *vote <= castFor_) continue;
    if (voteSeenAt_ < 0) voteSeenAt_ = view.raceSeconds;
    if (view.raceSeconds < voteSeenAt_ + kCastDelay * (index_ + 1)) return;
    castFor_ = *vote;
    voteSeenAt_ = -1;
    peer().SendRpc(view.voteView, "VoteKickCastRPC", net::RpcTarget::MasterClient, {*vote, true});
    return;
  }
}
