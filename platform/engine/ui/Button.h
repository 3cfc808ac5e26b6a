#pragma once

#include "engine/ui/UiEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A push button: a left click or a submit on an active, interactable button raises `onClick`.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  /// Listeners run in the order they were added.
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 private:
  void Press();
};

}  // namespace engine
