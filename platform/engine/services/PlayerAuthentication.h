#pragma once

#include <string>

#include "engine/tasks/AsyncTask.h"

namespace engine::services {

/// The game-services sign-in: the device's player and anonymous sign-in.
class PlayerAuthentication {
 public:
  /// True once signed in (or when the setup says the device already is).
  static bool IsSignedIn();
  /// Signs in without an account; completes in the next frame. Fails while an outage of SignIn is simulated.
  static AsyncTask<void> SignInAnonymouslyAsync();
  /// The signed-in player's id ("" before sign-in).
  static std::string PlayerId();
};

}  // namespace engine::services
