/*
 * Simulates a remote configuration fetch: the request is recorded, a real-time delay passes, and
 * the setup's values replace the applied ones before listeners are told. GetJson reads only the
 * applied values, so before a successful fetch it returns the caller's default.
 */
#include "engine/services/RemoteConfig.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/Reset.h"
#include "engine/tasks/Task.h"
#include "engine/services/GameServices.h"

namespace engine::services {
namespace {

struct ConfigState {
  nlohmann::ordered_json applied = nlohmann::ordered_json::object();
  std::vector<FetchRequest> requests;
};

ConfigState& State() {
  static ConfigState state;
  return state;
}

const bool registered = OnReset([] { State() = ConfigState(); });

}  // namespace

StaticEvent<const ConfigResponse&> RemoteConfig::FetchCompleted;

AsyncTask<void> RemoteConfig::FetchConfigsAsync(std::string userAttributes, std::string appAttributes) {
  // Recorded before the first wait, so a fetch that later fails is listed too.
  State().requests.push_back({std::move(userAttributes), std::move(appAttributes)});
  co_await Task::Delay(GameServices::setup().delaySeconds, DelayType::Realtime);
  // Read again after the wait, since a Configure during the delay changes the setup.
  const auto& setup = GameServices::setup();
  if (setup.failAt == ServicesFailure::Fetch)
    throw std::runtime_error("Remote configuration could not be fetched: the service is unreachable.");
  // Applied before the event so that handlers already read the new values. The whole object is
  // replaced: keys absent from this fetch are gone.
  State().applied = setup.values;
  ConfigResponse response{setup.origin};
  FetchCompleted.Raise(response);
}

std::string RemoteConfig::GetJson(std::string_view key, std::string_view defaultValue) {
  const auto& applied = State().applied;
  auto it = applied.find(key);
  if (it == applied.end()) return std::string(defaultValue);
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

const std::vector<FetchRequest>& RemoteConfig::requests() { return State().requests; }

}  // namespace engine::services
