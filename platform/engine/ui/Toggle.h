#pragma once

#include "engine/ui/UiEvent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {




/// An on/off switch. Its check graphic's renderer alpha shows the state (1 on, 0 off). In a group, turning
/// one on turns the others off, and with switch-off disallowed the last one on cannot be turned off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  void OnEnable() override;
  void OnDisable() override;

  bool isOn() const { return isOn_; }
  /// Sets the state and raises `onValueChanged` when it changed.
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* graphic);

  UiEvent<bool> onValueChanged;

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 private:
  void Set(bool value, bool notify);
  void InternalToggle();
  void PlayEffect();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

}  // namespace engine
