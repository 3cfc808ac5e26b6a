#include "scenarios/PeerCrowd.h"

#include "community/ChatManager.h"
#include "community/VoteKick.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/NetworkView.h"
#include "race/LN_GamePlayHandler.h"
#include "scenarios/HostilePeer.h"
#include "traffic/LN_TrafficPooling.h"

namespace net = engine::net;

namespace {

const std::vector<std::vector<std::string>>& LinesOf() {
  static const std::vector<std::vector<std::string>> lines{
      {"hi all", "keep right, I am passing"},
      {"evening", "that truck nearly had me"},
      {"nice car", "gg"},
      {"hello from the back", "lights on, it is dark"},
  };
  return lines;
}

int ViewOf(const net::NetworkBehaviour* behaviour) {
  const net::NetworkView* view = behaviour ? behaviour->networkView() : nullptr;
  return view ? view->viewId : 0;
}

}  // namespace

const std::vector<std::string>& PeerCrowd::Names() {
  static const std::vector<std::string> names{"Ada", "Bram", "Cleo", "Dario", "Edda", "Finn", "Gwen", "Hugo"};
  return names;
}

PeerCrowd::PeerCrowd(const PeerOrders& orders) {
  const auto& names = Names();
  for (int i = 0; i < orders.count; ++i) {
    const auto& lines = LinesOf()[static_cast<size_t>(i) % LinesOf().size()];
    peers_.push_back(std::make_unique<CrowdPeer>(i, names[static_cast<size_t>(i) % names.size()], lines, orders.voteKick));
  }
  if (orders.hostile) {
    auto hostile = std::make_unique<HostilePeer>(orders.count);
    hostile_ = hostile.get();
    peers_.push_back(std::move(hostile));
  }
}

PeerCrowd::~PeerCrowd() = default;

CrowdView PeerCrowd::View() {
  CrowdView view;
  const bool online = net::NetworkClient::IsConnected() && !net::NetworkClient::OfflineMode();
  if (online) view.region = net::NetworkClient::CloudRegion();
  auto room = net::NetworkClient::InRoom() ? net::NetworkClient::CurrentRoom() : nullptr;
  view.room = room ? room->Name() : RoomName;
  view.playerActor = room ? net::NetworkClient::LocalPlayer()->ActorNumber() : 0;
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  view.raceUp = room && race;
  if (!view.raceUp) {
    raceSince_ = -1;
    return view;
  }
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  if (raceSince_ < 0) raceSince_ = now;
  view.raceSeconds = now - raceSince_;
  view.chatView = ViewOf(Moderation::ChatManager::Instance);
  view.voteView = ViewOf(Moderation::VoteKick::Instance);
  engine::Transform* spawn = race->spawnLocation ? race->spawnLocation.get() : race->transform();
  const auto at = spawn->position();
  view.spawnX = at.x;
  view.spawnY = at.y;
  view.spawnZ = at.z;
  if (LN_TrafficPooling* pool = LN_TrafficPooling::Instance())
    for (const auto& lane : pool->lines)
      if (lane) view.lanes.push_back(lane->position().x);
  return view;
}

void PeerCrowd::Update() {
  CrowdView view = View();
  CrowdPeer* maker = peers_.empty() ? nullptr : peers_.front().get();
  view.roomOpen = net::NetworkClient::InRoom() ||
                  (maker && maker->InRoom() && maker->scripted().shared()->CurrentRoom()->Name() == view.room);
  for (auto& peer : peers_) {
    // The first player makes the room; while the game's player is in its own, nobody needs to.
    view.createsRoom = peer->index() == 0 && !net::NetworkClient::InRoom();
    peer->Update(view);
  }
}
