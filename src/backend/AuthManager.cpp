/*
 * Signs the player in through a guest, Google or Yandex provider and keeps the resulting token and
 * user. Each sign-in awaits its provider and then goes through Complete, which checks and stores
 * the answer, saves the provider choice in PlayerPrefs, migrates local data and syncs the account.
 * SignOut later reads that saved choice to decide which provider to sign out. Providers are
 * created on first use and then reused.
 */
#include "backend/AuthManager.h"

#include "account/PlayerManager.h"
#include "backend/GoogleSignInProvider.h"
#include "backend/GuestSignInProvider.h"
#include "backend/MigrationManager.h"
#include "backend/SecretRedactor.h"
#include "backend/YandexSignInProvider.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/text/LogText.h"

using engine::AsyncTask;

AuthManager::AuthManager() = default;
// Defined in this file because unique_ptr can only delete a complete type, and the provider
// headers are included above.
AuthManager::~AuthManager() = default;

GuestSignInProvider& AuthManager::Guest() {
  if (!guestProvider_) guestProvider_ = std::make_unique<GuestSignInProvider>();
  return *guestProvider_;
}

GoogleSignInProvider& AuthManager::Google() {
  if (!googleProvider_) googleProvider_ = std::make_unique<GoogleSignInProvider>();
  return *googleProvider_;
}

YandexSignInProvider& AuthManager::Yandex() {
  if (!yandexProvider_) yandexProvider_ = std::make_unique<YandexSignInProvider>();
  return *yandexProvider_;
}

AsyncTask<bool> AuthManager::SignInGuest() {
  auto answer = co_await Guest().SignIn();
  co_return co_await Complete(std::move(answer), SignInProvider::Guest);
}

AsyncTask<bool> AuthManager::SignInGoogle() {
  auto answer = co_await Google().SignIn();
  co_return co_await Complete(std::move(answer), SignInProvider::Google);
}

AsyncTask<bool> AuthManager::SignInYandex() {
  auto answer = co_await Yandex().SignIn();
  co_return co_await Complete(std::move(answer), SignInProvider::Yandex);
}

AsyncTask<bool> AuthManager::Complete(std::pair<bool, std::string> answer, SignInProvider provider) {
  // The provider's flag is tested first, so the text of a failed sign-in is neither parsed nor
  // logged as a bad response.
  if (!answer.first || !HandleAuthResponse(answer.second)) co_return false;
  // Saved only once the token is accepted, so a failed attempt leaves the earlier choice in place.
  engine::PlayerPrefs::SetInt(KeySignIn, static_cast<int>(provider));
  // Migration is awaited before the sync, so the account is read after any local data has been
  // moved. An exception from either step reaches the caller with the token, user and provider
  // choice already set.
  co_await MigrationManager::Instance()->MigrateIfNeeded();
  co_await PlayerManager::Instance()->SyncWithServer();
  co_return true;
}

bool AuthManager::HandleAuthResponse(std::string_view text) {
  std::optional<AuthResponse> response;
  try {
    response = engine::JsonUtility::FromJson<AuthResponse>(text);
  } catch (const engine::JsonError&) {
    // Malformed JSON is treated like an answer with an empty token: both end in the branch below,
    // with the previous token and user untouched.
    response.reset();
  }
  // A response without a token would sign in a player whom every request then refuses.
  if (!response || response->token.empty()) {
    // The answer may carry credentials (a refresh token, say) even when it lacks the token.
    engine::Debug::LogError("Bad response: " + SecretRedactor::Redact(text));
    return false;
  }
  jwtToken_ = response->token;
  currentUser_ = response->user;
  engine::Debug::Log(engine::Format("JWT OK! User: {0} (${1})", engine::text::EscapeForLog(currentUser_.nickName),
                                    currentUser_.money));
  return true;
}

bool AuthManager::SignOut() {
  switch (static_cast<SignInProvider>(engine::PlayerPrefs::GetInt(KeySignIn, 0))) {
    case SignInProvider::Google:
      Google().SignOut();
      break;
    case SignInProvider::Yandex:
      Yandex().SignOut();
      break;
    // These providers return before the clearing below, so their token and user stay as they are
    // and the caller gets false without an error being logged.
    case SignInProvider::Guest:
    case SignInProvider::Apple:
    case SignInProvider::VK:
      return false;
    default:
      engine::Debug::LogError("Can't sign out because user is not signed in.");
      return false;
  }
  jwtToken_.clear();
  currentUser_ = User{};
  engine::Debug::Log("Signed out");
  return true;
}
