/*
 * Drives the input services once per frame from a single kept object. `Ensure` obtains that
 * object, `Awake` claims the slot and `OnDestroy` gives it up. In `Update` the mode stack is
 * settled first (text entry, dead owners, maps), and only then does UI navigation tick, with its
 * late pass following in `LateUpdate`.
 */
#include "input/GameInputRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/KeptSlot.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "input/InputModeService.h"
#include "input/UiNavigationService.h"

namespace GameInput {
GameInputRunner* GameInputRunner::instance() { return engine::KeptSlot<GameInputRunner>::Current(); }

void GameInputRunner::Ensure() {
  // A helper of the whole game, not part of any scene's hierarchy.
  engine::KeptSlot<GameInputRunner>::Instance("GameInputRunner")->gameObject()->hideFlags =
      engine::HideFlags::HideInHierarchy;
}

void GameInputRunner::Awake() { engine::KeptSlot<GameInputRunner>::Claim(this); }

void GameInputRunner::Update() {
  UpdateTextEntry();
  InputModeService::PruneDeadOwners();
  // Something else may have switched a map on: bring it back in line within the frame.
  InputModeService::Apply();
  UiNavigationService::Tick();
}

void GameInputRunner::LateUpdate() { UiNavigationService::LateTick(); }

void GameInputRunner::OnDestroy() { engine::KeptSlot<GameInputRunner>::Release(this); }

void GameInputRunner::UpdateTextEntry() {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  // The component lookup runs only when the selection changes; focus is still polled each frame,
  // because a field can gain or lose it while staying selected.
  if (selected != lastSelected.get()) {
    lastSelected = selected;
    selectedField = selected ? selected->GetComponent<engine::InputField>() : nullptr;
  }
  bool editing = selectedField && selectedField->isFocused();
  // Only a change of state goes further: a field focused for 100 frames causes one Push on the
  // first and one Pop after the last.
  if (editing == typingPushed) return;
  typingPushed = editing;
  if (editing) InputModeService::Push(InputMode::TextEntry, this);
  else InputModeService::Pop(this);
}

}  // namespace GameInput
