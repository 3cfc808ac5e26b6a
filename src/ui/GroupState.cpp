#include "ui/GroupState.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace UITween {
namespace {

void CollectEnabled(engine::GameObject* object, std::vector<engine::Ref<engine::MonoBehaviour>>& out) {
  if (!object->activeInHierarchy()) return;
  for (auto* b : object->GetComponents<engine::MonoBehaviour>())
    if (b->isActiveAndEnabled()) out.emplace_back(b);
  for (engine::Transform* child : object->transform()->children()) CollectEnabled(child->gameObject(), out);
}

}  // namespace

void GroupState::SetState(bool on) {
  if (!_tween) _tween = gameObject()->AddComponent<GroupTweenLerp>();
  State = on;
  _tween->interactableThreshold = 0.95f;
  if (!on) {
    _tween->_speed = _speedD;
    _tween->SetAlpha(0);
    _tween->_disableOnEnd = true;
    return;
  }
  _tween->_speed = _speed;
  _tween->SetAlpha(1);
  _tween->_disableOnEnd = false;
  bool wasActive = gameObject()->activeInHierarchy();
  gameObject()->SetActive(true);
  if (wasActive == gameObject()->activeInHierarchy() && wasActive) {
    // The panel was already showing: run its enable handlers again, each after a matching disable,
    // so a handler that subscribes on enable is never subscribed twice. A panel that was hidden has
    // just run them once through its activation, which is all it needs.
    std::vector<engine::Ref<engine::MonoBehaviour>> behaviours;
    CollectEnabled(gameObject(), behaviours);
    for (auto& b : behaviours) {
      if (!b || b.get() == this || b.get() == _tween.get()) continue;
      b->SetEnabled(false);
      if (b) b->SetEnabled(true);
    }
  }
}

}  // namespace UITween
