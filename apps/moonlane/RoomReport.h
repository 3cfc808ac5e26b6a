#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "FramePart.h"
#include "community/ChatManager.h"
#include "engine/net/NetworkCallbacks.h"

class RespawnCollision;
namespace engine::net {
class NetworkRoom;
class NetworkView;
}  // namespace engine::net

/// Prints what the player learns of the online room: going online, the room joined or made,
/// players joining and leaving, their cars on the road, master switches, the end-of-road teleports, the
/// respawn protection of the cars, the chat lines as the chat panel shows them and the votes to kick.
class RoomReport : public FramePart, public engine::net::NetworkCallbacks {
 public:
  RoomReport();
  ~RoomReport() override;
  RoomReport(const RoomReport&) = delete;
  RoomReport& operator=(const RoomReport&) = delete;

  /// Call after every frame: picks up new chat lines and vote changes.
  void Update();
  void AfterFrame() override { Update(); }

  /// A player's name as the game shows it to others.
  static std::string Shown(const engine::net::RoomPlayer* player);
  /// A chat line as the chat panel draws it: bold and italics plain, uppercase applied, and
  /// what the chat wrapped in noparse shown as the text it is.
  static std::string AsDrawn(std::string_view line);
  /// "Ada (master), Bram, you", in actor order; empty outside a room.
  static std::string Players();

  void OnConnectedToMaster() override;
  void OnDisconnected(engine::net::DisconnectCause cause) override;
  void OnCreatedRoom() override;
  void OnJoinedRoom() override;
  void OnLeftRoom() override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnPlayerEnteredRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnPlayerLeftRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnMasterClientSwitched(const std::shared_ptr<engine::net::RoomPlayer>& newMaster) override;

 private:
  void ChatLines();
  void Votes();
  void Cars();
  void Teleports();
  void Respawn(const engine::net::NetworkRoom& room, const engine::net::NetworkView& view, const RespawnCollision& respawn);

  const Moderation::ChatManager* chat_ = nullptr;
  std::deque<Moderation::ChatManager::Line> shownLines_;
  int voteVersion_ = -1;
  bool voteActive_ = false;
  std::string room_;
  std::set<int> cars_;
  /// Each car's respawn protection as last printed, by view id.
  std::map<int, bool> protected_;
  bool closing_ = false;
};
