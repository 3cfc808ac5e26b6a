/*
 * Keeps one dock panel open at a time and hides the chosen HUD groups while it is. Panel changes
 * run through OpenPanel, which passes its result to Blank; Blank writes both the static
 * anyPanelOpen flag and the canvas groups. The manager's state event resets panels, clean view and
 * car control when drone mode starts, but does nothing here when it ends.
 */
#include "drone/DroneHud.h"

#include "drone/DroneManager.h"
#include "drone/SliderDefault.h"
#include "drone/UISwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Drone {

namespace {

bool anyPanelOpen = false;
const bool registered = engine::OnReset([] { anyPanelOpen = false; });

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

bool DroneHud::AnyPanelOpen() { return anyPanelOpen; }

void DroneHud::OnEnable() { Subscribe(); }

void DroneHud::Start() { Subscribe(); }

// Called from both OnEnable and Start; subscribed_ keeps the handler from being added twice.
void DroneHud::Subscribe() {
  if (subscribed_) return;
  DroneManager::OnStateChanged.Add(this, &DroneHud::DroneStateChanged);
  subscribed_ = true;
}

void DroneHud::OnDisable() {
  if (subscribed_) DroneManager::OnStateChanged.Remove(this, &DroneHud::DroneStateChanged);
  subscribed_ = false;
  // Runs Blank alone, without OpenPanel: the panels keep their active state, but the static flag
  // must not stay true after this HUD is gone.
  Blank(false);
}

void DroneHud::DroneStateChanged(bool entered) {
  if (!entered) return;
  CloseAllPanels();
  SetCleanView(false);
  SetCarControl(false);
}

void DroneHud::TogglePanel(engine::GameObject* panel) {
  if (panel && panel->activeSelf())
    CloseAllPanels();
  else
    OpenPanel(panel);
}

void DroneHud::OpenPanel(engine::GameObject* panel) {
  // Stays false for null and for a panel missing from _panels. Each listed panel then closes, and
  // Blank(false) brings the groups back.
  bool matched = false;
  for (const PanelEntry& entry : _panels) {
    if (!entry.panel) continue;
    const bool open = entry.panel.get() == panel;
    matched = matched || open;
    entry.panel->SetActive(open);
    if (entry.dockIcon) entry.dockIcon->SetColor(open ? _dockActive : _dockIdle);
  }
  Blank(matched);
}

void DroneHud::Blank(bool open) {
  anyPanelOpen = open;
  for (const auto& group : _blankWhileOpen) {
    if (!group) continue;
    group->SetAlpha(open ? 0 : 1);
    group->SetInteractable(!open);
    group->SetBlocksRaycasts(!open);
  }
}

void DroneHud::ResetPanel(engine::GameObject* panel) {
  if (!panel) return;
  for (SliderDefault* slider : panel->GetComponentsInChildren<SliderDefault>(true)) slider->ResetToDefault();
  for (UISwitch* toggle : panel->GetComponentsInChildren<UISwitch>(true)) toggle->SetIsOn(toggle->DefaultIsOn());
}

void DroneHud::SetCleanView(bool hidden) {
  // The widgets are rewritten on each call; the old value is kept so that listeners hear of real
  // changes only.
  const bool old = cleanView_;
  cleanView_ = hidden;
  if (_hudGroup) _hudGroup->SetAlpha(hidden ? 0 : 1);
  SetActive(_cleanOnButton, !hidden);
  SetActive(_cleanOffButton, hidden);
  if (old != hidden) OnCleanViewChanged.Raise(hidden);
}

void DroneHud::SetCarControl(bool carHasControl) {
  if (DroneManager* manager = DroneManager::instance()) manager->SetCarHasControl(carHasControl);
  for (const auto& object : _hiddenInCarControl) SetActive(object, !carHasControl);
  SetActive(_carControlOnButton, !carHasControl);
  SetActive(_carControlOffButton, carHasControl);
}

void DroneHud::SetSticksEnabled(bool on) {
  sticksEnabled_ = on;
  for (const auto& stick : _fovTiltSticks)
    if (stick) stick->gameObject()->SetActive(on);
  SetActive(_sticksOffLabel, !on);
  SetActive(_sticksOnLabel, on);
}

}  // namespace Corvane::Drone
