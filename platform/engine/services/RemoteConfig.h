#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/AsyncTask.h"
#include "engine/core/Event.h"

namespace engine::services {

/// Where a fetched configuration came from: 0 default, 1 cached, 2 remote.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

/// The fetch-completed notice. The origin is a plain number: unknown values are passed on.
struct ConfigResponse {
  int requestOrigin = 0;
};

/// One fetch as the game asked for it.
struct FetchRequest {
  std::string userAttributes;
  std::string appAttributes;
};

/// Remote configuration of the game-services platform.
class RemoteConfig {
 public:
  /// Fetches the configuration with the request attributes (JSON objects). After the setup's
  /// real-time delay the values become the app configuration, FetchCompleted is raised and the
  /// task completes. Fails with std::runtime_error while an outage of Fetch is simulated; an
  /// exception from a FetchCompleted handler fails the task too.
  static AsyncTask<void> FetchConfigsAsync(std::string userAttributes, std::string appAttributes);
  /// Raised when a fetch has applied its configuration.
  static StaticEvent<const ConfigResponse&> FetchCompleted;

  /// The app configuration's value for the key as JSON text, or `defaultValue` when absent.
  /// A string value is returned as its text.
  static std::string GetJson(std::string_view key, std::string_view defaultValue);

  /// Every fetch asked for since the last reset.
  static const std::vector<FetchRequest>& requests();
};

}  // namespace engine::services
