/*
 * Runs an overlay that fades in and out, shows a progress bar, and displays random tips or a
 * shader warm-up message. SetState only flips the target; LateUpdate moves the opacity towards it,
 * and callers that need the view covered await WaitUntilOpaque. When a scene loads while the
 * screen is shown, HideWhenSettled holds it until the player spawns and frames run steadily, with
 * a time limit on both waits, and then hides it. The holding flag prevents a second hold from
 * overlapping the first, and warmupText keeps tips out while a warm-up message is up.
 */
#include "menu/LN_LoadingScreen.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptSlot.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/LN_GamePlayHandler.h"

namespace {

// A fade takes 0.5 s; a long frame must not skip most of it.
constexpr float kFadeSpeed = 2;
// Caps a frame at 2 * 0.0333 = 0.067 of opacity, so a full fade spans at least 15 frames however
// slow they are.
constexpr float kLongestFadeStep = 0.033333335f;
constexpr float kTipInterval = 5;

}  // namespace

LN_LoadingScreen* LN_LoadingScreen::Instance() { return engine::KeptSlot<LN_LoadingScreen>::Current(); }

void LN_LoadingScreen::Awake() {
  if (!engine::KeptSlot<LN_LoadingScreen>::Claim(this)) return;
  ApplyOpacity();
}

void LN_LoadingScreen::OnEnable() { engine::SceneManager::sceneLoaded.Add(this, &LN_LoadingScreen::OnSceneLoaded); }

void LN_LoadingScreen::OnDisable() {
  engine::SceneManager::sceneLoaded.Remove(this, &LN_LoadingScreen::OnSceneLoaded);
}

void LN_LoadingScreen::OnDestroy() {
  // The spawn event is static and outlives this screen, so a running hold must unsubscribe here.
  if (holding) EndHold();
  engine::KeptSlot<LN_LoadingScreen>::Release(this);
}

bool LN_LoadingScreen::IsOpaque() const { return Enabled && engine::Mathf::Approximately(opacity_, 1); }

void LN_LoadingScreen::SetState(bool value) {
  Enabled = value;
  if (group) {
    group->SetInteractable(value);
    group->SetBlocksRaycasts(value);
  }
  if (value) {
    if (slider) slider->SetValue(0);
  } else {
    ClearProgressText();
  }
}

void LN_LoadingScreen::SetProgress(float progress01) {
  if (slider) slider->SetValue(std::max(slider->value(), engine::Mathf::Clamp01(progress01)));
}

// The translated prefix is looked up once and kept until ClearProgressText. An empty one is not
// stored, so tips carry on and the next call looks it up again.
void LN_LoadingScreen::ShowShaderProgress(int completed, int total) {
  if (!warmupText) {
    std::string prefix = shadersCompilation.IsEmpty() ? std::string() : shadersCompilation.GetLocalizedString();
    if (prefix.empty()) return;
    warmupText = prefix;
  }
  if (text) text->SetText(engine::Format("{0} ({1}/{2})", *warmupText, completed, total));
}

void LN_LoadingScreen::ClearProgressText() {
  if (!warmupText) return;
  warmupText.reset();
  // Far enough in the past for the tip interval to count as over.
  lastTextChange = -1000;
}

engine::AsyncTask<void> LN_LoadingScreen::WaitUntilOpaque() {
  // The condition holds a Ref instead of this, so it can notice that the screen is gone.
  engine::Ref<LN_LoadingScreen> self(this);
  return engine::Task::WaitUntil([self] { return !self || self->IsOpaque(); });
}

void LN_LoadingScreen::LateUpdate() {
  // Unscaled time keeps the fade moving even at a time scale of 0.
  float step = kFadeSpeed * std::min(engine::Time::unscaledDeltaTime(), kLongestFadeStep);
  opacity_ = engine::Mathf::MoveTowards(opacity_, Enabled ? 1.0f : 0.0f, step);
  ApplyOpacity();
  if (Enabled && !warmupText && engine::Time::time() - lastTextChange > kTipInterval) {
    // Stamped before the coroutine waits for its table, or the following frames would each start
    // another.
    lastTextChange = engine::Time::time();
    StartCoroutine(ShowTip());
  }
}

void LN_LoadingScreen::ApplyOpacity() {
  if (group) group->SetAlpha(opacity_);
}

engine::Routine LN_LoadingScreen::ShowTip() {
  auto request = std::make_shared<engine::AsyncTask<std::vector<std::string>>>(
      engine::LocalizationSettings::GetTableEntriesAsync(table));
  engine::WaitUntil loaded([request] { return request->IsCompleted(); });
  co_yield loaded;
  if (request->Status() != engine::TaskStatus::Succeeded) co_return;
  const std::vector<std::string> tips = request->GetResult();
  const int n = static_cast<int>(tips.size());
  if (n == 0) co_return;
  int index = engine::Random::Range(0, n);
  // Steps past recently shown tips, wrapping at the end: with 4 tips, recent ones 3 and 0, and a
  // draw of 3, it tries 0 and settles on 1. The limit on tries guarantees an end.
  for (int tries = 0; tries < 2 * n && std::find(lastIndexes.begin(), lastIndexes.end(), index) != lastIndexes.end();
       ++tries)
    index = (index + 1) % n;
  // A warm-up message may have appeared while the table loaded. It takes precedence, though the
  // tip still counts as shown.
  if (!warmupText && text) text->SetText(tips[static_cast<size_t>(index)]);
  lastIndexes.push_back(index);
  // Remembers at most half of the tips, so some are left to choose from; with 4 tips the third
  // entry pushes out the oldest.
  if (static_cast<int>(lastIndexes.size()) * 2 > n) lastIndexes.pop_front();
}

void LN_LoadingScreen::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
  if (Instance() != this || !Enabled || holding) return;
  HideWhenSettled(engine::Ref<LN_LoadingScreen>(this), scene.name()).Forget();
}

void LN_LoadingScreen::OnPlayerSpawned(LN_PlayerHandler*) { playerSpawned = true; }

void LN_LoadingScreen::EndHold() {
  LN_GamePlayHandler::OnPlayerSpawned.Remove(this, &LN_LoadingScreen::OnPlayerSpawned);
  holding = false;
}

engine::AsyncTask<void> LN_LoadingScreen::HideWhenSettled(engine::Ref<LN_LoadingScreen> self, std::string sceneName) {
  if (!self) co_return;
  self->holding = true;
  self->playerSpawned = false;
  LN_GamePlayHandler::OnPlayerSpawned.Add(self.get(), &LN_LoadingScreen::OnPlayerSpawned);
  engine::CancellationToken ct = engine::GetCancellationTokenOnDestroy(self.get());
  try {
    const float holdStart = engine::Time::realtimeSinceStartup();
    // A scene in which no player spawns stops waiting after MaxWaitForPlayer seconds.
    while (!self->playerSpawned && engine::Time::realtimeSinceStartup() - holdStart < MaxWaitForPlayer)
      co_await engine::Task::NextFrame(engine::LoopStage::Update, ct);
    const float settleStart = engine::Time::realtimeSinceStartup();
    int steadyFrames = 0;
    while (steadyFrames < SettledFramesRequired && engine::Time::realtimeSinceStartup() - settleStart < MaxSettleTime) {
      co_await engine::Task::NextFrame(engine::LoopStage::Update, ct);
      // The run must be unbroken: nine quick frames followed by one of 0.06 s start again from 0.
      steadyFrames = engine::Time::unscaledDeltaTime() < SettledFrameTime ? steadyFrames + 1 : 0;
    }
  } catch (const engine::OperationCanceledException&) {
    co_return;  // the screen was destroyed; its OnDestroy ended the hold
  } catch (const std::exception& error) {
    engine::Debug::LogException(error);
  }
  // Reached after a logged error too, so that case still ends the hold and hides the screen.
  if (!self) co_return;
  self->EndHold();
  if (self->Enabled) {
    engine::Debug::Log("[LoadingScreen] " + sceneName + " is ready; hiding the loading screen.");
    self->SetState(false);
  }
}
