/*
 * Connects the pause menu's buttons and the pause action to the race. Requests go to the race
 * controller, and the menu opens or closes only when the controller's paused and resumed events
 * come back. Whether the game is online decides which of restart and respawn is offered and
 * whether pausing slows time. Leaving for the main menu first waits for the run's payout.
 */
#include "race/LN_UIOptionsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionMap.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/GameInputAssets.h"
#include "race/CarCameraChanger.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"

namespace {

bool Online() { return engine::EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey, 0) == 1; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Null when there is no registry, no active car or no run component on it, so callers test the
// result before use.
LN_PlayerHandler* ActivePlayerRun() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  if (!registry || !registry->activePlayerVehicle) return nullptr;
  return registry->activePlayerVehicle->GetComponent<LN_PlayerHandler>();
}

}  // namespace

void LN_UIOptionsHandler::OnEnable() {
  LN_GamePlayHandler::OnPaused.Add(this, &LN_UIOptionsHandler::OnPaused);
  LN_GamePlayHandler::OnResumed.Add(this, &LN_UIOptionsHandler::OnResumed);
  engine::input::InputActionMap* map = GameInput::GameInputAssets::GameplayMap();
  // Remembered so that OnDisable unsubscribes from the same action; it stays null when the map or
  // the action is missing.
  pauseAction = map ? map->FindAction("Pause") : nullptr;
  if (pauseAction) pauseAction->performed.Add(this, &LN_UIOptionsHandler::OnPauseAction);
  bool online = Online();
  SetActive(restartButton, !online);
  SetActive(respawnButton, online);
}

void LN_UIOptionsHandler::OnDisable() {
  LN_GamePlayHandler::OnPaused.Remove(this, &LN_UIOptionsHandler::OnPaused);
  LN_GamePlayHandler::OnResumed.Remove(this, &LN_UIOptionsHandler::OnResumed);
  if (pauseAction) pauseAction->performed.Remove(this, &LN_UIOptionsHandler::OnPauseAction);
}

void LN_UIOptionsHandler::OnPauseAction(const engine::input::CallbackContext&) {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  // The pause action has no effect until the race has started.
  if (race && race->gameStarted) race->Paused();
}

void LN_UIOptionsHandler::ResumeGame() {
  // Makes the same Paused call as the pause action. The menu is not touched here; it closes when
  // OnResumed arrives.
  if (LN_GamePlayHandler* race = LN_GamePlayHandler::Instance()) race->Paused();
}

void LN_UIOptionsHandler::OnPaused() {
  SetActive(pausedMenu, true);
  SetActive(pausedButtons, true);
  // Not 0: the car and the routines keep creeping so that nothing waits forever.
  if (!Online()) engine::Time::SetTimeScale(0.01f);
}

void LN_UIOptionsHandler::OnResumed() {
  SetActive(pausedMenu, false);
  SetActive(pausedButtons, false);
  // Mirrors OnPaused: online the time scale is left alone on both sides, since a shared race
  // cannot be slowed for one player.
  if (!Online()) engine::Time::SetTimeScale(1);
}

// The options take the place of the pause buttons, while pausedMenu itself stays as it is.
void LN_UIOptionsHandler::OptionsMenu(bool open) {
  SetActive(optionsMenu, open);
  SetActive(pausedButtons, !open);
}

void LN_UIOptionsHandler::RestartGame() {
  if (LN_GamePlayHandler* race = LN_GamePlayHandler::Instance()) race->RestartGame();
}

void LN_UIOptionsHandler::Respawn() {
  if (LN_PlayerHandler* run = ActivePlayerRun()) run->Respawn();
}

void LN_UIOptionsHandler::ChangeCamera() {
  if (auto* camera = engine::FindObjectOfType<CarCameraChanger>()) camera->ChangeCamera();
}

engine::AsyncTask<void> LN_UIOptionsHandler::MainMenu() {
  if (leaving_) co_return;
  // Set before the first co_await, because another press can arrive while the payout is suspended.
  leaving_ = true;
  engine::Ref<LN_GamePlayHandler> race(LN_GamePlayHandler::Instance());
  // Free roam skips the payout, and so does a missing run; either way the race is still asked to
  // go to the menu.
  if (race && race->mode != LN_GamePlayHandler::Mode::Freeroam)
    if (LN_PlayerHandler* run = ActivePlayerRun()) co_await run->AddEarnedCurrency(0.7f);
  // Stays set: online the scene changes only once the room is left, and a later press must not pay again.
  if (race) race->MainMenu();
}
