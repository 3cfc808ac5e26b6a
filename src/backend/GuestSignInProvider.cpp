/*
 * Builds the guest's answer inside the process, using the token DummyServer compares against, so
 * later requests with it are accepted.
 */
#include "backend/GuestSignInProvider.h"

#include "backend/ApiRecords.h"
#include "backend/DummyServer.h"
#include "engine/data/JsonUtility.h"

engine::AsyncTask<std::pair<bool, std::string>> GuestSignInProvider::SignIn() {
  AuthResponse response;
  response.token = DummyServer::Instance().DummyJwtToken();
  response.user = User{1, "GuestDummy", 5000, false};
  co_return std::pair<bool, std::string>{true, engine::JsonUtility::ToJson(response)};
}
