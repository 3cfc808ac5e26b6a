#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

/// Alpha and interaction of a UI subtree. Groups multiply down the hierarchy up to a group that
/// ignores its parents.
class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  /// Clamped to 0..1.
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  /// False when an enabled group on the object or above it (up to one that ignores its parents) is not interactable.
  static bool AllowsInteraction(const GameObject* object);
  /// False when such a group does not block raycasts (the object cannot be hit).
  static bool AllowsRaycasts(const GameObject* object);
  /// Product of the enabled groups' alphas on the object and above it.
  static float EffectiveAlpha(const GameObject* object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
