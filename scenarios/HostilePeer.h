#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scenarios/CrowdPeer.h"

/// A scripted player that misbehaves, so the game's defences can be watched: a nickname and chat
/// lines full of markup and far too long, calls and writes that only the room's master may make
/// (traffic spawns, the vote's state, a kick, the teleport's start, a car teleport, the kick list,
/// closing and hiding the room), ownership asked of views nobody has, another player's car
/// announced as its own, and a method name that would forge a line of output. Once the game had
/// time to act on them it says, for each forged call, whether the game took it.
class HostilePeer : public CrowdPeer {
 public:
  explicit HostilePeer(int index);

  /// The forged calls the game took; -1 until they were judged.
  int taken() const { return judged_ ? taken_ : -1; }
  int forged() const { return static_cast<int>(checks_.size()); }

  static const std::string& Nickname();
  /// The hostile chat lines, as sent.
  static const std::vector<std::string>& Lines();

 protected:
  void Race(const CrowdView& view) override;

 private:
  struct Check {
    std::string what;
    /// True when the game shows the forged call's effect.
    std::function<bool()> took;
  };
  void Forge(const CrowdView& view);
  void ForgeRoom(const CrowdView& view);
  void Judge();

  bool spoke_ = false, forgedCalls_ = false, judged_ = false;
  std::vector<Check> checks_;
  int taken_ = 0;
};
