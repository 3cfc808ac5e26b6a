/*
 * Supplies the Google side of signing in. SignIn ends in an exception, while
 * AuthenticateWithServer builds an answer with a fixed user and DummyServer's token.
 */
#include "backend/GoogleSignInProvider.h"

#include <stdexcept>

#include "backend/ApiRecords.h"
#include "backend/DummyServer.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/Settings.h"

GoogleSignInProvider::GoogleSignInProvider() : webClientId_(engine::Settings::GetOr(WebClientIdSetting, "")) {}

engine::AsyncTask<std::pair<bool, std::string>> GoogleSignInProvider::SignIn() {
  throw std::logic_error("Google sign-in is not implemented");
  // Never reached, but its presence makes the function a coroutine, so the exception goes through
  // the task instead of leaving an ordinary call.
  co_return std::pair<bool, std::string>{false, ""};
}

engine::AsyncTask<std::pair<bool, std::string>> GoogleSignInProvider::AuthenticateWithServer(std::string /*idToken*/) {
  AuthResponse response;
  response.token = DummyServer::Instance().DummyJwtToken();
  response.user = User{1, "DummyPlayer", 10000, false};
  co_return std::pair<bool, std::string>{true, engine::JsonUtility::ToJson(response)};
}
