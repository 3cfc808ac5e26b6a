#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {
class Gamepad;
}

/// The player's gamepad on the menus: presses the d-pad or a face button one move at a time, as
/// the menus' navigation reads them, waits for the screen to settle and says where the focus went.
class PadWalk {
 public:
  enum class Move { Up, Down, Left, Right, Submit, Cancel };

  /// The moves of "right right submit", or nullopt with the first unknown word in `error`.
  static std::optional<std::vector<Move>> Parse(std::string_view words, std::string& error);

  explicit PadWalk(std::vector<Move> moves);
  ~PadWalk();
  PadWalk(const PadWalk&) = delete;
  PadWalk& operator=(const PadWalk&) = delete;

  /// Call before every frame.
  void Update();
  bool Done() const { return next_ >= moves_.size(); }

 private:
  void Press(Move move, bool down);
  void Report(Move move) const;

  engine::input::Gamepad* pad_;
  std::vector<Move> moves_;
  size_t next_ = 0;
  int frame_ = -1;
  bool wasShown_ = false;
  std::string pressedOn_;
};
