/*
 * Holds one shared setup and the initialised flag for the simulated game services. The setup is
 * either configured or read from the resource on the first setup() call, then kept. A reset drops
 * both, so the next setup() reads the resource again.
 */
#include "engine/services/GameServices.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/tasks/Task.h"
#include "engine/data/JsonAsset.h"
#include "engine/data/Resources.h"

namespace engine::services {
namespace {

struct ServicesState {
  std::optional<GameServicesSetup> setup;
  bool initialized = false;
};

ServicesState& State() {
  static ServicesState state;
  return state;
}

const bool registered = OnReset([] { State() = ServicesState(); });

// Matching is exact and case-sensitive: any other name, such as "signin", means no outage.
ServicesFailure FailureByName(const std::string& name) {
  if (name == "initialize") return ServicesFailure::Initialize;
  if (name == "signIn") return ServicesFailure::SignIn;
  if (name == "fetch") return ServicesFailure::Fetch;
  return ServicesFailure::None;
}

}  // namespace

GameServicesSetup GameServices::LoadSetup() {
  GameServicesSetup setup;
  auto asset = Resources::Load<JsonAsset>("config/remote_config");
  if (!asset || !asset->json().is_object()) return setup;
  const auto& json = asset->json();
  // From here each field is taken only when it is present with the expected JSON type, so
  // {"origin": "1"} leaves origin at its default of 2.
  if (auto it = json.find("values"); it != json.end() && it->is_object()) setup.values = *it;
  if (auto it = json.find("origin"); it != json.end() && it->is_number_integer()) setup.origin = it->get<int>();
  if (auto it = json.find("delaySeconds"); it != json.end() && it->is_number()) setup.delaySeconds = it->get<float>();
  if (auto it = json.find("failAt"); it != json.end() && it->is_string()) setup.failAt = FailureByName(it->get<std::string>());
  if (auto it = json.find("signedIn"); it != json.end() && it->is_boolean()) setup.signedIn = it->get<bool>();
  if (auto it = json.find("playerId"); it != json.end() && it->is_string()) setup.playerId = it->get<std::string>();
  return setup;
}

const GameServicesSetup& GameServices::setup() {
  auto& s = State();
  // The returned reference points into the shared state: a later Configure overwrites the object
  // behind it and a reset destroys it, so read it again after a wait.
  if (!s.setup) s.setup = LoadSetup();
  return *s.setup;
}

void GameServices::Configure(GameServicesSetup setup) { State().setup = std::move(setup); }

AsyncTask<void> GameServices::InitializeAsync() {
  // The outage is checked after this wait, so the failure reaches the caller through the task in a
  // later frame, and a Configure made meanwhile still counts.
  co_await Task::NextFrame();
  if (setup().failAt == ServicesFailure::Initialize)
    throw std::runtime_error("Game services could not be initialised: the service is unreachable.");
  State().initialized = true;
}

bool GameServices::isInitialized() { return State().initialized; }

}  // namespace engine::services
