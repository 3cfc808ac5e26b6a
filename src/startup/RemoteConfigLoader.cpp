/*
 * Signs the player in, fetches the remote configuration and stores the allowed app versions.
 * Initialize brings up the services, obtains a player id, subscribes ApplyRemoteConfig and then
 * requests the fetch. The completed fetch calls ApplyRemoteConfig, which fills GlobalVariables,
 * sets Finished and raises OnRemoteConfigLoaded. Finished is also set on failure, so it means that
 * the attempt is over, not that it succeeded.
 */
#include "startup/RemoteConfigLoader.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/data/JsonUtility.h"
#include "engine/services/GameServices.h"
#include "engine/services/PlayerAuthentication.h"
#include "startup/Authentication.h"
#include "startup/GlobalVariables.h"

using engine::services::ConfigResponse;
using engine::services::PlayerAuthentication;
using engine::services::RemoteConfig;

bool RemoteConfigLoader::Finished = false;
engine::StaticEvent<> RemoteConfigLoader::OnRemoteConfigLoaded;

namespace {
const bool registered = engine::OnReset([] { RemoteConfigLoader::Finished = false; });
}

RemoteConfigLoader::AppAttributes::AppAttributes() : appVersion(engine::Application::version()) {}

engine::AsyncTask<void> RemoteConfigLoader::Initialize() {
  try {
    co_await engine::services::GameServices::InitializeAsync();
    if (PlayerAuthentication::IsSignedIn()) {
      Authentication::SetPlayerId(PlayerAuthentication::PlayerId());
    } else {
      co_await PlayerAuthentication::SignInAnonymouslyAsync();
      Authentication::SetPlayerId(PlayerAuthentication::PlayerId());
      engine::Debug::Log("Remote config. Anonymously sign in is successful.");
    }
    // Held once however often the fetch is started.
    RemoteConfig::FetchCompleted.Remove(&RemoteConfigLoader::ApplyRemoteConfig);
    RemoteConfig::FetchCompleted.Add(&RemoteConfigLoader::ApplyRemoteConfig);
    // Records are named, not temporaries: g++ 12 destroys aggregate temporaries in a co_await twice.
    const UserAttributes user;
    const AppAttributes app;
    co_await RemoteConfig::FetchConfigsAsync(engine::JsonUtility::ToJson(user), engine::JsonUtility::ToJson(app));
  } catch (...) {
    // Anything that polls Finished would otherwise wait for ever after a failed sign-in or fetch.
    Finished = true;
    throw;
  }
}

void RemoteConfigLoader::ApplyRemoteConfig(const ConfigResponse& response) {
  try {
    // The origin only selects a log line; the values below are read the same way in each case.
    switch (response.requestOrigin) {
      case 2:
        engine::Debug::Log("New settings loaded this session; update values accordingly.");
        break;
      case 1:
        engine::Debug::Log("No settings loaded this session; using cached values from a previous session.");
        break;
      case 0:
        engine::Debug::Log("No settings loaded this session and no local cache file exists; using default values.");
        break;
      default:
        break;
    }
    std::string json = RemoteConfig::GetJson("Allowed versions", "{}");
    if (json.empty()) {
      GlobalVariables::AllowedVersions.reset();
    } else {
      auto parsed = engine::JsonUtility::FromJson<AllowedVersions>(json);
      // Text that fails to parse gives an empty list, not nothing; IsAllowedVersion treats both as
      // every version allowed.
      GlobalVariables::AllowedVersions = parsed ? parsed->versions : std::vector<std::string>{};
    }
    // Set before the event is raised, so handlers already see the fetch as finished and the
    // versions in place.
    Finished = true;
    OnRemoteConfigLoaded.Raise();
  } catch (...) {
    Finished = true;
    throw;
  }
}
