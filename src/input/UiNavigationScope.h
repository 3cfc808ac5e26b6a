#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace GameInput {

/// A panel that gamepad and keys can move through. The most recently enabled live scope is the active one.
class UiNavigationScope : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Selectable> firstSelected;
  /// Pressed by Cancel.
  engine::Ref<engine::GameObject> cancelTarget;
  /// Invoked by Cancel when no target was pressed.
  engine::UiEvent<> onCancel;
  bool takesInput = true;
  bool autoFocus = true;
  /// Explicit members; empty means every selectable under the scope.
  std::vector<engine::Ref<engine::Selectable>> elements;

  bool TakesInput() const { return takesInput; }
  bool AutoFocus() const { return autoFocus; }
  engine::Selectable* FirstSelected() const { return firstSelected.get(); }

  UiNavigationScope();
  void OnEnable() override;
  void OnDisable() override;

  bool Contains(const engine::GameObject* object) const;
  bool IsElement(const engine::Selectable* element) const;
  void CollectElements(std::vector<engine::Selectable*>& into) const;
  void Remember(engine::GameObject* object);
  /// Active, interactable, navigable and not faded out.
  static bool IsShown(const engine::Selectable* element);
  const std::vector<engine::Selectable*>& CollectShown();
  engine::GameObject* FindRevealTarget();
  /// The root canvas's transform, else the scope's own.
  engine::Transform* LayoutSpace() const;
  engine::Selectable* FindNext(engine::Selectable* from, engine::MoveDirection direction);
  void Cancel();
  /// Scrolls every scroll view between the object and the scope so the object shows.
  void ScrollTo(engine::GameObject* object);
  static void ScrollInto(engine::ScrollRect* scroll, engine::RectTransform* item);

 private:
  std::vector<engine::Selectable*> shownElements;
  std::vector<engine::Selectable*> childBuffer;
  std::vector<engine::Rect> shownRects;
  engine::Ref<engine::GameObject> remembered;
};

}  // namespace GameInput
