#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Navigation.h"

namespace engine {


class RectTransform;

/// Base of everything the player can select, press and navigate between: interactable state (its own
/// flag and the canvas groups above), a navigation setting, pointer and selection state.
class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  /// Every enabled selectable, in the order they were enabled.
  static const std::vector<Selectable*>& allSelectables();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  /// Its own flag and every canvas group above allow interaction.
  virtual bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }

  const Navigation& navigation() const { return navigation_; }
  void SetNavigation(const Navigation& navigation) { navigation_ = navigation; }
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
  RectTransform* rectTransform() const;

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return hasSelection_; }

  /// Makes this the event system's selected object.
  virtual void Select();

  /// The neighbour in a world direction: the explicit link, or the best-scored selectable ahead.
  Selectable* FindSelectable(Vector3 direction) const;
  virtual Selectable* FindSelectableOnLeft() const;
  virtual Selectable* FindSelectableOnRight() const;
  virtual Selectable* FindSelectableOnUp() const;
  virtual Selectable* FindSelectableOnDown() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  /// Selects the neighbour in the move's direction, when there is one.
  void OnMove(AxisEventData& e) override;

 protected:
  void Navigate(AxisEventData& e, Selectable* target);

 private:
  bool interactable_ = true;
  Navigation navigation_;
  Ref<Graphic> targetGraphic_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine
