#pragma once

#include <string>

#include "engine/net/NetworkCallbacks.h"

/// The online steps of a session script, as a player does them on the menu's lobby:
///   online          press the menu's "Online": multiplayer on, the lobby opens and connects
///   region CODE     pick a region in the lobby ("auto" lets the client choose)
///   rooms           open the room list, wait for it and print it
///   join NAME       press Join on the listed room, then wait for the race
///   create NAME     make a room of that name (with the script's map), then wait for the race
///   chat TEXT       send a line on the race's chat
class OnlineSession : public engine::net::NetworkCallbacks {
 public:
  enum class Step { Online, Region, Rooms, Join, Create, Chat };

  OnlineSession();
  ~OnlineSession() override;
  OnlineSession(const OnlineSession&) = delete;
  OnlineSession& operator=(const OnlineSession&) = delete;
  /// A room that cannot be made or joined ends the step at once, with the service's reason.
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinRoomFailed(int code, const std::string& message) override;

  /// Works on a step; true once it is done. `map` is the script's chosen map, `seconds` how long
  /// the step has been worked on; a step that cannot be done says why in `why` and returns true.
  bool Run(Step step, const std::string& text, const std::string& map, double seconds, bool first,
           std::string& why);

 private:
  bool Online(bool first, std::string& why);
  bool Region(const std::string& code, bool first, std::string& why);
  bool Rooms(double seconds, bool first);
  bool Join(const std::string& name, bool first, std::string& why);
  bool Create(const std::string& name, const std::string& map, bool first, std::string& why);
  bool Chat(const std::string& text, std::string& why);
  static bool InRace();

  std::string roomFailure_;
};
