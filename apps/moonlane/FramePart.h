#pragma once

#include <string>

/// One of the things the program does around each frame of the game: carrying out a request of
/// the command line (a showroom step, a map, a session script) or printing what the player sees.
/// The program keeps them in a list and calls each in turn, in the list's order.
class FramePart {
 public:
  virtual ~FramePart() = default;

  /// Before the game runs a frame `seconds` long.
  virtual void BeforeFrame(float seconds) { (void)seconds; }
  /// After the game ran the frame.
  virtual void AfterFrame() {}
  /// A request has nothing more to do; a report is always done.
  virtual bool Done() const { return true; }
  /// Why a request could not be carried out; empty while it can.
  virtual std::string Failure() const { return {}; }
};
