#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/ScriptedPeer.h"

/// What every scripted player of the session reads from the game each frame.
struct CrowdView {
  /// The region the game's client is connected to; empty while it is not on a master server.
  std::string region;
  /// The room the scripted players go to.
  std::string room;
  /// This player makes the room when it does not exist yet.
  bool createsRoom = false;
  /// Someone is in the room already (the game's player, or the player who makes it), so the
  /// others can join it; the service may be in another process, so the players go by whom they see.
  bool roomOpen = false;
  /// The race scene the room plays is up in the game, and the seconds since it came up.
  bool raceUp = false;
  double raceSeconds = 0;
  /// The game's own player in the room: its actor number, 0 when it is in none.
  int playerActor = 0;
  /// View ids of the race scene's chat and vote-kick; 0 when the scene has none.
  int chatView = 0;
  int voteView = 0;
  /// Where the race spawns cars, and the x of the road's lanes (none known: beside the spawn).
  float spawnX = 0, spawnY = 0, spawnZ = 0;
  std::vector<float> lanes;
};

/// One scripted player: goes online when the game does, joins (or makes) the room, drives a car
/// once the room races (before the game's player comes, when it does), says its lines, and votes
/// to kick when told.
class CrowdPeer {
 public:
  CrowdPeer(int index, std::string nickname, std::vector<std::string> lines, bool votesToKick);
  virtual ~CrowdPeer();

  /// Call once a frame, before the game's frame.
  void Update(const CrowdView& view);

  engine::net::ScriptedPeer& scripted() { return scripted_; }
  engine::net::NetworkPeer& peer() { return scripted_.peer(); }
  int index() const { return index_; }
  bool InRoom() const { return scripted_.shared()->InRoom(); }

  /// The settings of the room the scripted players make, as the lobby makes one.
  static engine::net::RoomSettings PeersRoom();

 protected:
  /// Room-side acts of the race, once the car is out.
  virtual void Race(const CrowdView& view);
  /// Sends a chat line as the game's chat would.
  void Say(const CrowdView& view, const engine::net::NetworkValue& line);

 private:
  /// Where the car drives from, and since when (server time, s; negative: from the next write).
  struct Drive;

  void GoToRoom(const CrowdView& view);
  void PublishCar(const CrowdView& view);
  /// Does what the master asks of every car: close the eyes for a teleport, jump, open them again.
  void FollowMaster();
  void VoteToKick(const CrowdView& view);

  int index_;
  engine::net::ScriptedPeer scripted_;
  std::vector<std::string> lines_;
  bool votesToKick_;
  size_t said_ = 0;
  bool handedOver_ = false;
  int carView_ = 0;
  /// Players in the room at the last update: a newcomer gets the next car packet whole.
  int roomPlayers_ = 0;
  std::shared_ptr<Drive> drive_;
  size_t seenCalls_ = 0;
  bool askedVote_ = false;
  int castFor_ = -1;
  double voteSeenAt_ = -1;
};
