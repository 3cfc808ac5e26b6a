#include "startup/VersionCheckLoader.h"

#include "core/Application.h"
#include "core/CancellationTokenSource.h"
#include "core/Debug.h"
#include "core/Reset.h"
#include "core/Task.h"
#include "core/Time.h"
#include "startup/GlobalVariables.h"
#include "startup/RemoteConfigLoader.h"

namespace {

void LogAndAnswer(const std::string& title, const std::string& message, std::function<void()> onOk) {
  engine::Debug::Log("[Popup] " + title + ": " + message + " [OK]");
  if (onOk) onOk();
}

VersionCheckLoader::PromptPresenter& Presenter() {
  static VersionCheckLoader::PromptPresenter presenter = LogAndAnswer;
  return presenter;
}

const bool registered = engine::OnReset([] { Presenter() = LogAndAnswer; });

}  // namespace

void VersionCheckLoader::SetPromptPresenter(PromptPresenter presenter) {
  Presenter() = presenter ? std::move(presenter) : PromptPresenter(LogAndAnswer);
}

engine::AsyncTask<bool> VersionCheckLoader::UpdateProgress() {
  co_await Check();
  co_return GlobalVariables::IsAllowedVersion();
}

engine::AsyncTask<void> VersionCheckLoader::Check() {
  startCheckTime = engine::Time::realtimeSinceStartup();
  const std::string status = checkingGameVersion + "...";
  UpdateUI(0.0f, status);
  versionCheck = false;
  RemoteConfigLoader::OnRemoteConfigLoaded.Add(this, &VersionCheckLoader::CheckAllowedVersion);
  RemoteConfigLoader::Initialize().Forget();
  UpdateUI(0.2f, status);

  co_await engine::Task::WaitUntil(
      [this] { return versionCheck || engine::Time::realtimeSinceStartup() - startCheckTime > maxCheckTime; },
      engine::LoopStage::Update, engine::GetCancellationTokenOnDestroy(this));

  RemoteConfigLoader::OnRemoteConfigLoaded.Remove(this, &VersionCheckLoader::CheckAllowedVersion);
  UpdateUI(0.7f, status);
  const bool allowed = GlobalVariables::IsAllowedVersion();
  engine::Debug::Log("[VersionCheck] App version " + engine::Application::version() +
                     (allowed ? " is allowed." : " is not allowed."));
  if (allowed) co_return;
  UpdateUI(0.8f, error);
  const std::string version = engine::Application::version();
  Presenter()(promptTitle, promptMessage, [version] {
    engine::Debug::Log("App version " + version + " is not allowed by the remote configuration; quitting.");
    engine::Application::Quit(kRefusedExitCode);
  });
}

void VersionCheckLoader::OnDestroy() {
  RemoteConfigLoader::OnRemoteConfigLoaded.Remove(this, &VersionCheckLoader::CheckAllowedVersion);
}
