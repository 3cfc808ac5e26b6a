#pragma once

#include <functional>
#include <string>

#include "startup/Loader.h"

/// Required loader: fetches the remote configuration, waits for it at most 7 s and, for a
/// version the configuration does not allow, shows a prompt whose only button quits.
class VersionCheckLoader : public Loader {
 public:
  /// How the refusal is shown: title, message, and the action of its only button "OK".
  using PromptPresenter = std::function<void(const std::string& title, const std::string& message,
                                             std::function<void()> onOk)>;
  /// Exit status of the application after the refusal's "OK".
  static constexpr int kRefusedExitCode = 3;

  std::string promptTitle = "Update required";
  std::string promptMessage = "This version of the game is no longer supported. Please update it.";
  std::string checkingGameVersion = "Checking game version";
  std::string error = "This version is not allowed";
  bool versionCheck = false;
  float startCheckTime = 0;
  static constexpr float maxCheckTime = 7.0f;

  bool RequireSuccess() const override { return true; }
  engine::AsyncTask<bool> UpdateProgress() override;
  /// The handler of the configuration-loaded notice.
  void CheckAllowedVersion() { versionCheck = true; }
  void OnDestroy() override;

  /// Replaces how the refusal prompt is shown (the popup queue; the default logs it and
  /// answers "OK" at once, as no player is there to press it).
  static void SetPromptPresenter(PromptPresenter presenter);

 private:
  engine::AsyncTask<void> Check();
};
