/*
 * Decides whether the running app version may go on. Check subscribes to the configuration notice,
 * starts the fetch and waits for the notice or the time limit. The verdict then comes from
 * GlobalVariables, which the fetch fills, and a refusal queues a popup and makes the step yield
 * false.
 */
#include "startup/VersionCheckLoader.h"

#include <functional>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/LogCategory.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/core/Debug.h"
#include "engine/tasks/Task.h"
#include "engine/core/Time.h"
#include "startup/GlobalVariables.h"
#include "startup/RemoteConfigLoader.h"
#include "ui/Popup.h"

namespace {

constexpr engine::LogCategory kLog{"VersionCheck"};

}  // namespace

engine::AsyncTask<bool> VersionCheckLoader::UpdateProgress() {
  co_await Check();
  co_return GlobalVariables::IsAllowedVersion();
}

engine::AsyncTask<void> VersionCheckLoader::Check() {
  startCheckTime = engine::Time::realtimeSinceStartup();
  const std::string status = checkingGameVersion.GetLocalizedString() + "...";
  UpdateUI(0.0f, status);
  // Cleared before subscribing, so the answer to an earlier check cannot end this wait.
  versionCheck = false;
  // Subscribed before the fetch starts, so a configuration that is applied at once is not missed.
  RemoteConfigLoader::OnRemoteConfigLoaded.Add(this, &VersionCheckLoader::CheckAllowedVersion);
  // Not awaited: a fetch that fails raises no notice, and the wait below then runs to its limit.
  RemoteConfigLoader::Initialize().Forget();
  UpdateUI(0.2f, status);

  // Named, not a temporary: the compiler destroys temporaries in a co_await argument twice.
  std::function<bool()> answeredOrTimedOut = [this] {
    // A check begun at 3.0 s gives up at the first test past 10.0 s.
    return versionCheck || engine::Time::realtimeSinceStartup() - startCheckTime > maxCheckTime;
  };
  co_await engine::Task::WaitUntil(answeredOrTimedOut, engine::LoopStage::Update,
                                   engine::GetCancellationTokenOnDestroy(this));

  RemoteConfigLoader::OnRemoteConfigLoaded.Remove(this, &VersionCheckLoader::CheckAllowedVersion);
  UpdateUI(0.7f, status);
  // After a timeout this judges by whatever GlobalVariables holds at that moment.
  const bool allowed = GlobalVariables::IsAllowedVersion();
  kLog.Log("App version " + engine::Application::version() +
           (allowed ? " is allowed." : " is not allowed."));
  if (allowed) co_return;
  UpdateUI(0.8f, error.GetLocalizedString());
  ShowRefusal();
}

void VersionCheckLoader::ShowRefusal() {
  const std::string version = engine::Application::version();
  std::vector<PopupSystem::PopupButtonData> buttons;
  // The version is captured by value because the button is pressed after this method has returned.
  buttons.emplace_back("OK", [version] {
    engine::Debug::Log("App version " + version + " is not allowed by the remote configuration; quitting.");
    engine::Application::Quit(kRefusedExitCode);
  });
  auto popup = std::make_shared<PopupSystem::PopupData>(promptTitle.GetLocalizedString(),
                                                        promptMessage.GetLocalizedString(), std::move(buttons));
  // Nobody here waits for the answer (the button quits), but whoever looks at the popup can.
  popup->CompletionSource = engine::TaskCompletionSource<int>();
  PopupSystem::Popup::AddPop(std::move(popup));
}

// Covers destruction during the wait: the event is static and outlives this loader, so the handler
// must not stay in it.
void VersionCheckLoader::OnDestroy() {
  RemoteConfigLoader::OnRemoteConfigLoaded.Remove(this, &VersionCheckLoader::CheckAllowedVersion);
}
