/*
 * Starts the remote configuration fetch when the component wakes and keeps the player id in static
 * state. Awake claims the kept slot, then runs a start step that subscribes to the configuration
 * event, launches the fetch, sets the finished flag and raises OnFinished. The fetch is not
 * awaited, so the flag does not mean that the configuration has arrived; RemoteConfigLoader
 * supplies the player id through SetPlayerId once sign-in is done.
 */
#include "startup/Authentication.h"

#include <cstdio>
#include <exception>

#include "engine/core/KeptSlot.h"
#include "engine/core/Reset.h"
#include "engine/data/EncryptedPrefs.h"
#include "online/NetplayManager.h"
#include "startup/RemoteConfigLoader.h"

std::string Authentication::GoogleAuthCode;

namespace {

struct AuthenticationState {
  std::string playerId;
  bool finished = false;
};

AuthenticationState& State() {
  static AuthenticationState state;
  return state;
}

const bool registered = engine::OnReset([] {
  State() = AuthenticationState();
  Authentication::GoogleAuthCode.clear();
});

engine::AsyncTask<void> StartStep(engine::Ref<Authentication> self) {
  if (!self) co_return;
  RemoteConfigLoader::OnRemoteConfigLoaded.Add(self.get(), &Authentication::CheckAllowedVersion);
  RemoteConfigLoader::Initialize().Forget();
  State().finished = true;
  self->OnFinished.Raise();
}

}  // namespace

Authentication* Authentication::Instance() { return engine::KeptSlot<Authentication>::Current(); }
const std::string& Authentication::PlayerId() { return State().playerId; }

void Authentication::SetPlayerId(std::string id) {
  State().playerId = id;
  engine::EncryptedPrefs::SetString(NetplayManager::UserGuidKey, id);
}

bool Authentication::Finished() { return State().finished; }

void Authentication::Awake() {
  if (!engine::KeptSlot<Authentication>::Claim(this)) return;
  auto step = StartStep(engine::Ref<Authentication>(this));
  if (step.IsCompleted()) {
    try {
      // The result is read only for its exception, as the step yields no value.
      step.GetResult();
    } catch (const std::exception& error) {
      // This step's failure goes to the standard output, not the game log.
      std::printf("%s\n", error.what());
    }
  } else {
    step.Forget();
  }
}

void Authentication::OnDestroy() {
  engine::KeptSlot<Authentication>::Release(this);
  // Undoes the subscription made in StartStep, since the event is static and outlives this
  // component.
  RemoteConfigLoader::OnRemoteConfigLoaded.Remove(this, &Authentication::CheckAllowedVersion);
}
