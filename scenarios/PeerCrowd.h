#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scenarios/CrowdPeer.h"

class HostilePeer;

/// What the command line tells the scripted players to do.
struct PeerOrders {
  int count = 0;
  /// They start a vote to kick the player and all vote yes.
  bool voteKick = false;
  /// One more player misbehaves.
  bool hostile = false;
};

/// The scripted players of an online session. They follow the game's client: online in its
/// region, in its room (or, while it is in none, in a room of their own that it can find in the
/// lobby), in the race once the game is there.
class PeerCrowd {
 public:
  /// The room the players make while the game's player is in none.
  static constexpr const char* RoomName = "Night Owls";

  explicit PeerCrowd(const PeerOrders& orders);
  ~PeerCrowd();
  PeerCrowd(const PeerCrowd&) = delete;
  PeerCrowd& operator=(const PeerCrowd&) = delete;

  /// Call before every frame.
  void Update();
  /// The misbehaving player; null when there is none.
  const HostilePeer* hostile() const { return hostile_; }

  /// The names the players go by, in order (the misbehaving one is not among them).
  static const std::vector<std::string>& Names();

 private:
  CrowdView View();

  std::vector<std::unique_ptr<CrowdPeer>> peers_;
  HostilePeer* hostile_ = nullptr;
  double raceSince_ = -1;
};
