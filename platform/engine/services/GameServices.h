#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/tasks/AsyncTask.h"

namespace engine::services {

/// Which step of the game-services start a simulated outage breaks.
enum class ServicesFailure { None, Initialize, SignIn, Fetch };

/// How the headless game-services platform answers. Read from the resource
/// "config/remote_config" on first use; the program and tests may replace it.
struct GameServicesSetup {
  /// The remote configuration values by key, as JSON.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  /// The origin the fetch reports: 0 default, 1 cached, 2 remote (other values are passed on).
  int origin = 2;
  /// Real-time seconds the fetch takes to answer.
  float delaySeconds = 0.5f;
  ServicesFailure failAt = ServicesFailure::None;
  /// Whether the device counts as signed in before any sign-in.
  bool signedIn = false;
  std::string playerId = "headless-player-0001";
};

/// The game-services platform: initialisation. Sign-in and remote configuration are
/// PlayerAuthentication and RemoteConfig.
class GameServices {
 public:
  /// The setup in force: the configured one, else the one read from the resource.
  static const GameServicesSetup& setup();
  /// Replaces the setup until the next reset.
  static void Configure(GameServicesSetup setup);
  /// The setup as the resource "config/remote_config" describes it (defaults when it is missing).
  static GameServicesSetup LoadSetup();

  /// Initialises the platform with default options; completes in the next frame.
  /// Fails with std::runtime_error while an outage of Initialize is simulated.
  static AsyncTask<void> InitializeAsync();
  static bool isInitialized();
};

}  // namespace engine::services
