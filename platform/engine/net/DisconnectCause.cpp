/*
 * Turns the two connection enums into text, with one switch for each. The returned views point at
 * string literals, which last as long as the program, so a caller may keep them. Neither switch
 * has a default label, so a compiler that warns about unhandled enumerators can point out a value
 * added to the header alone.
 */
#include "engine/net/DisconnectCause.h"

namespace engine::net {

std::string_view NameOf(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::None: return "None";
    case DisconnectCause::ConnectFailed: return "ConnectFailed";
    case DisconnectCause::ClientTimeout: return "ClientTimeout";
    case DisconnectCause::ServerTimeout: return "ServerTimeout";
    case DisconnectCause::ServerLogic: return "ServerLogic";
    case DisconnectCause::ClientLogic: return "ClientLogic";
    case DisconnectCause::DisconnectMessage: return "DisconnectMessage";
    case DisconnectCause::InvalidRegion: return "InvalidRegion";
    case DisconnectCause::ApplicationQuit: return "ApplicationQuit";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer; it reads
  // the same as a real None.
  return "None";
}

std::string_view NameOf(ClientState state) {
  switch (state) {
    case ClientState::PeerCreated: return "PeerCreated";
    case ClientState::ConnectingToNameServer: return "ConnectingToNameServer";
    case ClientState::ConnectedToNameServer: return "ConnectedToNameServer";
    case ClientState::ConnectingToMasterServer: return "ConnectingToMasterServer";
    case ClientState::ConnectedToMasterServer: return "ConnectedToMasterServer";
    case ClientState::JoiningLobby: return "JoiningLobby";
    case ClientState::JoinedLobby: return "JoinedLobby";
    case ClientState::Joining: return "Joining";
    case ClientState::Joined: return "Joined";
    case ClientState::Leaving: return "Leaving";
    case ClientState::Disconnecting: return "Disconnecting";
    case ClientState::Disconnected: return "Disconnected";
  }
  // As above, an out-of-range value falls back to the first state's name.
  return "PeerCreated";
}

}  // namespace engine::net
