#pragma once

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedPhrase.h"
#include "startup/Loader.h"

/// Required loader that succeeds at once, showing its login panel around its step.
class ServerLoginLoader : public Loader {
 public:
  engine::Ref<engine::GameObject> ui;
  /// Texts of the login panel.
  engine::LocalizedPhrase login{"Texts", "Signing in"};
  engine::LocalizedPhrase failed{"Texts", "Sign-in failed"};
  /// The panel's sign-in state; nothing signs in, so it stays false.
  bool signedIn = false;

  bool RequireSuccess() const override { return true; }
  engine::AsyncTask<bool> UpdateProgress() override;
  engine::AsyncTask<void> StartProgress() override;
  engine::AsyncTask<void> EndProgress() override;

  /// Panel buttons: complete at once and change nothing.
  engine::AsyncTask<void> GoogleSignIn();
  engine::AsyncTask<void> YandexSignIn();
  engine::AsyncTask<void> GuestSignIn();
};
