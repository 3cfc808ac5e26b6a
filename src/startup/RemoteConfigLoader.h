#pragma once

#include <string>
#include <vector>

#include "engine/tasks/AsyncTask.h"
#include "engine/core/Event.h"
#include "engine/services/RemoteConfig.h"

/// Starts the game services, signs the device in and fetches the remote configuration, which
/// publishes the allowed app versions.
class RemoteConfigLoader {
 public:
  /// Request attribute about the player.
  struct UserAttributes {
    bool expansionFlag = false;
    template <class V>
    void Fields(V& v) {
      v("expansionFlag", expansionFlag);
    }
  };
  /// Request attribute about the app.
  struct AppAttributes {
    std::string appVersion;
    AppAttributes();
    template <class V>
    void Fields(V& v) {
      v("appVersion", appVersion);
    }
  };
  /// The value of "Allowed versions".
  struct AllowedVersions {
    std::vector<std::string> versions;
    template <class V>
    void Fields(V& v) {
      v("versions", versions);
    }
  };

  /// True once a configuration was applied or a step of the fetch failed.
  static bool Finished;
  /// Raised after every applied configuration.
  static engine::StaticEvent<> OnRemoteConfigLoaded;

  /// Initialise, sign in, fetch. Each call fetches again; a failing step ends the task with its exception.
  static engine::AsyncTask<void> Initialize();
  /// The fetch-completed handler: reads "Allowed versions" (default "{}") into GlobalVariables.
  static void ApplyRemoteConfig(const engine::services::ConfigResponse& response);
};
