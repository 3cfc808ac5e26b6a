#pragma once

#include "engine/localization/LocalizedPhrase.h"
#include "startup/Loader.h"

/// Required loader: fetches the remote configuration, waits for it at most 7 s and, for a
/// version the configuration does not allow, queues a popup whose only button "OK" quits.
class VersionCheckLoader : public Loader {
 public:
  /// Exit status of the application after the refusal's "OK".
  static constexpr int kRefusedExitCode = 3;

  engine::LocalizedPhrase promptTitle{"Texts", "Update required title"};
  engine::LocalizedPhrase promptMessage{"Texts", "Update required text"};
  engine::LocalizedPhrase checkingGameVersion{"Texts", "Checking game version"};
  engine::LocalizedPhrase error{"Texts", "Version not allowed"};
  bool versionCheck = false;
  /// Real time since start-up at which the check began, seconds.
  float startCheckTime = 0;
  static constexpr float maxCheckTime = 7.0f;

  bool RequireSuccess() const override { return true; }
  /// Awaits the check, then yields whether this app version is allowed.
  engine::AsyncTask<bool> UpdateProgress() override;
  /// The handler of the configuration-loaded notice.
  void CheckAllowedVersion() { versionCheck = true; }
  void OnDestroy() override;

 private:
  engine::AsyncTask<void> Check();
  void ShowRefusal();
};
