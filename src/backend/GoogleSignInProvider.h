#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/tasks/AsyncTask.h"

/// Google sign-in. The interactive sign-in is not available on this build.
class GoogleSignInProvider {
 public:
  /// Setting that holds the OAuth web client id the game identifies itself with.
  static constexpr std::string_view WebClientIdSetting = "signIn.googleWebClientId";

  GoogleSignInProvider();

  /// Fails at once with std::logic_error: there is no interactive sign-in.
  engine::AsyncTask<std::pair<bool, std::string>> SignIn();
  /// Turns an identity token into the backend's answer; today always the fixed user.
  engine::AsyncTask<std::pair<bool, std::string>> AuthenticateWithServer(std::string idToken);
  /// Nothing to sign out of.
  void SignOut() {}

  const std::string& webClientId() const { return webClientId_; }

 private:
  std::string webClientId_;
};
