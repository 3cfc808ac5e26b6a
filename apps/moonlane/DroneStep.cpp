/*
 * Switches the drone on or off by pressing the button a player would press, then prints the
 * outcome. Run works in two calls: the first checks the race and presses, the second reports after
 * a frame has passed. The caller keeps the pressed flag between them.
 */
#include "DroneStep.h"

#include <cstdio>

#include "HeadlessPlayer.h"
#include "drone/DroneController.h"
#include "drone/DroneManager.h"
#include "drone/RecordMode.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "input/InputModeService.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_UIGameplayPanel.h"

namespace {

using Corvane::Drone::DroneManager;

const char* ModeName(GameInput::InputMode mode) {
  switch (mode) {
    case GameInput::InputMode::Driving: return "Driving";
    case GameInput::InputMode::Menu: return "Menu";
    case GameInput::InputMode::Drone: return "Drone";
    case GameInput::InputMode::TextEntry: return "TextEntry";
  }
  return "?";
}

// Gathers the input mode, race HUD and name plates first, since that part ends the line whether
// the drone is on or off. The plates are not looked at themselves; their state is worked out from
// RecordMode.
void Report(const DroneManager& manager) {
  auto* hud = engine::FindObjectOfType<LN_UIGameplayPanel>();
  const bool hudShown = hud && hud->content && hud->content->activeSelf();
  const std::string taken = engine::Format("input mode {0}, race HUD {1}, name plates {2}.",
                                           ModeName(GameInput::InputModeService::Current()),
                                           hudShown ? "shown" : "hidden",
                                           RecordMode::IsDroneEnabled || RecordMode::IsRecording() ? "hidden" : "shown");
  if (!manager.Enabled()) {
    std::printf("[Drone] Off: %s\n", taken.c_str());
    return;
  }
  const Corvane::Drone::DroneController* body = manager.drone();
  // Without a body the position and heading print as zeros.
  const engine::Vector3 at = body ? body->transform()->position() : engine::Vector3::zero();
  std::printf("%s\n", engine::Format("[Drone] On at ({0:F1}, {1:F1}, {2:F1}), heading {3:F0} degrees: {4}", at.x,
                                     at.y, at.z, body ? body->TargetYaw() : 0, taken)
                          .c_str());
}

}  // namespace

bool DroneStep::Run(bool on, bool& pressed, std::string& why) {
  DroneManager* manager = DroneManager::instance();
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  // This comes before the checks below, so a race that ended after the press does not turn the
  // step into a failure.
  if (pressed) {
    // The press landed; the frame just run settled what it changed.
    if (manager) Report(*manager);
    return true;
  }
  if (!manager || !race || !race->gameStarted) {
    why = "there is no race to fly the drone in";
    return true;
  }
  // A drone already in the wanted state fails the step, since no press would be made.
  if (manager->Enabled() == on) {
    why = on ? "the drone is already flying" : "the drone is not flying";
    return true;
  }
  bool done = false;
  if (on) {
    auto* hud = engine::FindObjectOfType<LN_UIGameplayPanel>();
    done = hud && HeadlessPlayer::Press(hud->content.get(), "Drone");
  } else {
    done = manager->canvas && HeadlessPlayer::Press(manager->canvas->gameObject(), "HUD/Exit Drone");
  }
  // Covers both a missing HUD and a press that did not land; pressed stays false, so no report
  // follows.
  if (!done) {
    why = on ? "the race HUD shows no drone button" : "the drone HUD shows no exit";
    return true;
  }
  pressed = true;
  return false;
}
