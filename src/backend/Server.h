#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "backend/ApiClient.h"
#include "backend/ApiRecords.h"
#include "backend/AuthManager.h"
#include "engine/tasks/AsyncTask.h"

/// The single entry point of the account backend: owns the sign-in manager and the API client.
/// Created on first use; lives as long as the process.
class Server {
 public:
  /// Android package id of the game, whose store page the update prompt opens.
  static constexpr std::string_view PackageId = "com.Halvorn.MoonlaneMultiplayer";

  static Server& Instance();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  ::AuthManager& AuthManager() const { return *authManager_; }
  ::ApiClient& ApiClient() const { return *apiClient_; }
  /// False until VersionCheck ran.
  bool IsAllowedVersion() const { return isAllowedVersion_; }
  /// The user as the API client sees it.
  const User& CurrentUser() const { return currentUser_; }
  void SetCurrentUser(User user) { currentUser_ = std::move(user); }
  /// The sign-in manager's current token.
  const std::string& JwtToken() const { return authManager_->JwtToken(); }

  /// Marks the version allowed and yields true; asks the backend nothing.
  engine::AsyncTask<bool> VersionCheck();
  /// Each yields true at once and starts no sign-in.
  engine::AsyncTask<bool> StartGuestSignIn();
  engine::AsyncTask<bool> StartGoogleSignIn();
  engine::AsyncTask<bool> StartYandexSignIn();
  /// Does nothing.
  void SignOut() {}

 private:
  Server();
  /// Opens the game's page in the Android app store.
  void ShowUpdatePrompt();

  std::unique_ptr<::AuthManager> authManager_;
  std::unique_ptr<::ApiClient> apiClient_;
  bool isAllowedVersion_ = false;
  User currentUser_;
};
