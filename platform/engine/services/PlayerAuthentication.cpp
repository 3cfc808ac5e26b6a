/*
 * Keeps one signed-in flag, set when the anonymous sign-in succeeds and cleared by a reset; the
 * GameServices setup supplies the player id, the simulated outage and a device that starts signed
 * in.
 */
#include "engine/services/PlayerAuthentication.h"

#include <stdexcept>

#include "engine/core/Reset.h"
#include "engine/tasks/Task.h"
#include "engine/services/GameServices.h"

namespace engine::services {
namespace {

bool& SignedIn() {
  static bool signedIn = false;
  return signedIn;
}

const bool registered = OnReset([] { SignedIn() = false; });

}  // namespace

bool PlayerAuthentication::IsSignedIn() { return SignedIn() || GameServices::setup().signedIn; }

AsyncTask<void> PlayerAuthentication::SignInAnonymouslyAsync() {
  co_await Task::NextFrame();
  // A failure leaves the flag untouched, so an earlier successful sign-in still counts.
  if (GameServices::setup().failAt == ServicesFailure::SignIn)
    throw std::runtime_error("Anonymous sign-in failed: the service is unreachable.");
  SignedIn() = true;
}

std::string PlayerAuthentication::PlayerId() { return IsSignedIn() ? GameServices::setup().playerId : std::string(); }

}  // namespace engine::services
