#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "backend/ApiRecords.h"
#include "engine/tasks/AsyncTask.h"

class GuestSignInProvider;
class GoogleSignInProvider;
class YandexSignInProvider;

/// Signs the player in with a provider, keeps the bearer token and the signed-in user the backend
/// requires, and after a sign-in moves the local account to the backend once and copies the
/// backend's account into the game. Belongs to the server facade.
class AuthManager {
 public:
  /// Which provider signed in last; kept under KeySignIn.
  enum class SignInProvider : std::int32_t { None = 0, Guest = 1, Google = 2, Apple = 3, VK = 4, Yandex = 5 };
  /// Plain-preference key of the last provider used; written on sign-in, never cleared.
  static constexpr std::string_view KeySignIn = "UsedSignIn";

  AuthManager();
  ~AuthManager();
  AuthManager(const AuthManager&) = delete;
  AuthManager& operator=(const AuthManager&) = delete;

  /// Each yields whether the player is now signed in. Errors of the provider reach the caller.
  engine::AsyncTask<bool> SignInGuest();
  engine::AsyncTask<bool> SignInGoogle();
  engine::AsyncTask<bool> SignInYandex();

  /// Takes a provider's AuthResponse JSON: true (token and user kept) when it carries a token.
  bool HandleAuthResponse(std::string_view text);
  /// Signs out of Google or Yandex (token and user cleared); false for the other providers.
  bool SignOut();

  /// The current bearer token; empty while signed out.
  const std::string& JwtToken() const { return jwtToken_; }
  /// The signed-in user.
  const User& CurrentUser() const { return currentUser_; }

 private:
  engine::AsyncTask<bool> Complete(std::pair<bool, std::string> answer, SignInProvider provider);
  GuestSignInProvider& Guest();
  GoogleSignInProvider& Google();
  YandexSignInProvider& Yandex();

  std::unique_ptr<GuestSignInProvider> guestProvider_;
  std::unique_ptr<GoogleSignInProvider> googleProvider_;
  std::unique_ptr<YandexSignInProvider> yandexProvider_;
  std::string jwtToken_;
  User currentUser_;
};
