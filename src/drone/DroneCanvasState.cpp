/*
 * Works out whether a canvas is hidden and whether the drone is on, and passes changes on to
 * listeners or a canvas group. The manager's two events and the HUD's clean view event all end in
 * Refresh, which ignores their argument and reads the state anew. The last values are kept in
 * optionals, so listeners hear only of changes.
 */
#include "drone/DroneCanvasState.h"

#include "drone/DroneHud.h"
#include "drone/DroneManager.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"

using Corvane::Drone::DroneHud;
using Corvane::Drone::DroneManager;

void DroneCanvasState::OnEnable() { Subscribe(); }

// The manager may have come into the scene after this canvas was enabled.
void DroneCanvasState::Start() { Subscribe(); }

void DroneCanvasState::Subscribe() {
  if (subscribed_) return;
  DroneManager* manager = DroneManager::instance();
  if (!manager) return;
  _drone = manager;
  DroneManager::OnStateChanged.Add(this, &DroneCanvasState::StateChanged);
  DroneManager::OnCarControlChanged.Add(this, &DroneCanvasState::StateChanged);
  // The HUD is looked up on the manager's own object and may be absent; clean view then counts as
  // off.
  _hud = manager->gameObject()->GetComponent<DroneHud>();
  if (_hud) _hud->OnCleanViewChanged.Add(this, &DroneCanvasState::StateChanged);
  subscribed_ = true;
}

void DroneCanvasState::OnDisable() {
  if (!subscribed_) return;
  DroneManager::OnStateChanged.Remove(this, &DroneCanvasState::StateChanged);
  DroneManager::OnCarControlChanged.Remove(this, &DroneCanvasState::StateChanged);
  if (_hud) _hud->OnCleanViewChanged.Remove(this, &DroneCanvasState::StateChanged);
  // _hidden and _droneEnabled are kept, so enabling the canvas again does not repeat news already
  // given.
  _drone = nullptr;
  _hud = nullptr;
  subscribed_ = false;
}

void DroneCanvasState::StateChanged(bool) { Refresh(); }

void DroneCanvasState::Refresh() {
  DroneManager* manager = DroneManager::instance();
  if (!manager) return;
  const bool droneOn = manager->Enabled();
  bool hidden = _isForDrone;
  bool clean = false;
  if (droneOn) {
    // Equal means hidden: a drone canvas while the car has control (true, true), or an ordinary
    // one while it does not (false, false).
    hidden = _isForDrone == manager->CarHasControl();
    clean = _hud && _hud->CleanView();
  }
  const bool bound = !_onHiddenChanged.empty() || !_onDroneEnabledChanged.empty();
  if (_canvasGroup) {
    // Clean view forces 0 in either case; being hidden does so only when no listener is bound.
    const float alpha = clean || (hidden && !bound) ? 0.0f : 1.0f;
    if (!engine::Mathf::Approximately(_canvasGroup->alpha(), alpha)) _canvasGroup->SetAlpha(alpha);
  }
  const bool hiddenChanged = !_hidden || *_hidden != hidden;
  const bool droneChanged = !_droneEnabled || *_droneEnabled != droneOn;
  // Stored before the events are raised, so a listener that calls Refresh again finds no change
  // and cannot loop.
  _hidden = hidden;
  _droneEnabled = droneOn;
  if (!bound || (!hiddenChanged && !droneChanged)) return;
  // A canvas going away says so before the drone news; one coming back hears the news first.
  if (hiddenChanged && hidden) {
    _onHiddenChanged.Raise(true);
    if (droneChanged) _onDroneEnabledChanged.Raise(droneOn);
  } else {
    if (droneChanged) _onDroneEnabledChanged.Raise(droneOn);
    if (hiddenChanged) _onHiddenChanged.Raise(hidden);
  }
}
