#pragma once

#include <string>

/// The online steps of a session script, as a player does them on the menu's lobby:
///   online          switch the menu to multiplayer and open the lobby, which connects
///   region CODE     pick a region in the lobby ("auto" lets the client choose)
///   rooms           wait for the room list and print it
///   join NAME       press Join on the listed room
///   create NAME     make a room of that name with the chosen map
///   chat TEXT       send a line on the race's chat
class OnlineSession {
 public:
  enum class Step { Online, Region, Rooms, Join, Create, Chat };

  /// Works on a step; true once it is done. `seconds` is how long it has been worked on; a step
  /// that cannot be done says why in `why` and returns true.
  bool Run(Step step, const std::string& text, double seconds, bool first, std::string& why);

 private:
  bool Online(bool first, std::string& why);
  bool Region(const std::string& code, bool first, std::string& why);
  bool Rooms(double seconds);
  bool Join(const std::string& name, bool first, std::string& why);
  bool Create(const std::string& name, bool first, std::string& why);
  bool Chat(const std::string& text, std::string& why);
  static bool InRace();
};
