/*
 * Holds the one Server, built by the first Instance() call and dropped by the engine's reset
 * callback. The next call then builds a new one with a fresh user, so references taken before a
 * reset must not be kept.
 */
#include "backend/Server.h"

#include "engine/core/Application.h"
#include "engine/core/Reset.h"

namespace {

std::unique_ptr<Server>& Current() {
  static std::unique_ptr<Server> current;
  return current;
}

const bool registered = engine::OnReset([] { Current().reset(); });

}  // namespace

Server& Server::Instance() {
  // The constructor is private, so std::make_unique could not call it.
  if (!Current()) Current().reset(new Server());
  return *Current();
}

// The sign-in manager first: the client's requests are checked against its token.
Server::Server() : authManager_(std::make_unique<::AuthManager>()), apiClient_(std::make_unique<::ApiClient>(*this)) {}

engine::AsyncTask<bool> Server::VersionCheck() {
  isAllowedVersion_ = true;
  co_return true;
}

engine::AsyncTask<bool> Server::StartGuestSignIn() { co_return true; }
engine::AsyncTask<bool> Server::StartGoogleSignIn() { co_return true; }
engine::AsyncTask<bool> Server::StartYandexSignIn() { co_return true; }

void Server::ShowUpdatePrompt() { engine::Application::OpenURL("market://details?id=" + std::string(PackageId)); }
