#pragma once

#include <string_view>

namespace engine::net {

/// Why a client lost its connection. The names are what analytics and logs print.
enum class DisconnectCause {
  None,
  /// The service could not be reached at all.
  ConnectFailed,
  /// The server stopped answering.
  ClientTimeout,
  /// The server dropped a client that stopped answering.
  ServerTimeout,
  /// The server's own logic ended the connection.
  ServerLogic,
  /// The client itself disconnected (a disconnect button, a region switch, a reconnect).
  ClientLogic,
  /// The master client closed this client's connection.
  DisconnectMessage,
  /// The requested region is not one the service runs.
  InvalidRegion,
  ApplicationQuit,
};

/// The cause's name, as logs and analytics show it.
std::string_view NameOf(DisconnectCause cause);

/// The connection state of a client, in the order a connection passes through them.
enum class ClientState {
  /// Made, never connected.
  PeerCreated,
  ConnectingToNameServer,
  ConnectedToNameServer,
  ConnectingToMasterServer,
  ConnectedToMasterServer,
  JoiningLobby,
  JoinedLobby,
  Joining,
  Joined,
  Leaving,
  Disconnecting,
  Disconnected,
};

std::string_view NameOf(ClientState state);

}  // namespace engine::net
