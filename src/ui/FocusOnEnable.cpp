/*
 * Clears the selection before claiming it, so an already selected object is selected afresh.
 */
#include "ui/FocusOnEnable.h"

#include "engine/ui/EventSystem.h"

namespace UITween {

void FocusOnEnable::OnEnable() {
  engine::EventSystem* es = engine::EventSystem::current();
  if (!es) return;
  es->SetSelectedGameObject(nullptr);
  es->SetSelectedGameObject(gameObject());
}

}  // namespace UITween
