#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkService.h"
#include "engine/net/ScriptedPeer.h"
#include "support/EngineTest.h"

namespace nettest {

/// Callback names of the game's own client, in order.
struct Recorder : engine::net::NetworkCallbacks {
  std::vector<std::string> log;
  std::vector<engine::net::RoomListing> lastRooms;
  void OnConnected() override { log.push_back("connected"); }
  void OnConnectedToMaster() override { log.push_back("master"); }
  void OnDisconnected(engine::net::DisconnectCause cause) override {
    log.push_back("disconnected " + std::string(engine::net::NameOf(cause)));
  }
  void OnJoinedLobby() override { log.push_back("lobby"); }
  void OnRoomListUpdate(const std::vector<engine::net::RoomListing>& rooms) override { lastRooms = rooms; }
  void OnCreatedRoom() override { log.push_back("created"); }
  void OnJoinedRoom() override { log.push_back("joined"); }
  void OnJoinRoomFailed(int code, const std::string&) override { log.push_back("join failed " + std::to_string(code)); }
  void OnLeftRoom() override { log.push_back("left"); }
  void OnMasterClientSwitched(const std::shared_ptr<engine::net::RoomPlayer>& master) override {
    log.push_back("master " + std::to_string(master->ActorNumber()));
  }
};

/// A clean engine, the service, and helpers that step frames until the clients get somewhere.
class NetworkTest : public test::EngineTest {
 protected:
  engine::net::NetworkService& service() { return engine::net::NetworkService::Instance(); }
  engine::net::NetworkPeer& game() { return engine::net::NetworkClient::Peer(); }

  bool Until(const std::function<bool()>& done, int frames = 2000) { return harness.StepUntil(done, frames); }
  /// Connects the game's client to `region` and waits for the master server.
  void ConnectGame(const std::string& region = "eu") {
    ASSERT_TRUE(game().ConnectToRegion(region));
    ASSERT_TRUE(Until([&] { return game().State() == engine::net::ClientState::ConnectedToMasterServer; }));
  }
  void Connect(engine::net::ScriptedPeer& peer, const std::string& region = "eu") {
    ASSERT_TRUE(peer.Connect(region));
    ASSERT_TRUE(Until([&] { return peer.peer().State() == engine::net::ClientState::ConnectedToMasterServer; }));
  }
  /// The scripted `master` makes `room`, then the game's client joins it, then each of the others.
  void GameJoins(engine::net::ScriptedPeer& master, const std::vector<engine::net::ScriptedPeer*>& others = {},
                 const std::string& room = "R") {
    Connect(master);
    ASSERT_TRUE(master.JoinOrCreate(room));
    ASSERT_TRUE(Until([&] { return master.peer().InRoom(); }));
    ConnectGame();
    ASSERT_TRUE(game().JoinRoom(room));
    ASSERT_TRUE(Until([&] { return game().InRoom(); }));
    for (auto* peer : others) {
      Connect(*peer);
      ASSERT_TRUE(peer->peer().JoinRoom(room));
      ASSERT_TRUE(Until([&] { return peer->peer().InRoom(); }));
    }
  }
  /// The game's client makes `room`; each scripted peer connects and joins it, in order.
  void GameHostsWith(const std::vector<engine::net::ScriptedPeer*>& peers, engine::net::RoomSettings settings = {},
                     const std::string& room = "R") {
    ConnectGame();
    ASSERT_TRUE(game().CreateRoom(room, settings));
    ASSERT_TRUE(Until([&] { return game().InRoom(); }));
    for (auto* peer : peers) {
      Connect(*peer);
      ASSERT_TRUE(peer->peer().JoinRoom(room));
      ASSERT_TRUE(Until([&] { return peer->peer().InRoom(); }));
    }
    ASSERT_TRUE(Until([&] { return game().CurrentRoom()->PlayerCount() == static_cast<int>(peers.size()) + 1; }));
  }
};

}  // namespace nettest
