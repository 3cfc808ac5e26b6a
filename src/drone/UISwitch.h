#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiEvent.h"
#include "haptics/HapticEffect.h"
#include "input/IUiValueControl.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace Corvane::Drone {

/// A sliding on/off switch: the knob glides along the track, widens while pressed, can be dragged,
/// tapped, submitted, or moved left and right by navigation; the player's flips click lightly.
class UISwitch : public engine::MonoBehaviour,
                 public GameInput::IUiValueControl,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::ISubmitHandler,
                 public engine::IMoveHandler {
 public:
  using SwitchEvent = engine::UiEvent<bool>;
  /// Seconds for the press to go fully in or out.
  static constexpr float PressDuration = 0.1f;

  bool _isOn = false;
  bool _defaultIsOn = false;
  bool _interactable = true;
  engine::Ref<engine::Graphic> _trackOn;
  /// Its anchored x is measured from the switch's left edge.
  engine::Ref<engine::RectTransform> _knob;
  float _knobWidth = 38;
  float _knobPressedWidth = 46;
  float _padding = 4;
  /// Seconds for a full end-to-end glide.
  float _duration = 0.16f;
  float _onAlpha = 1;
  HapticSpec _haptic = HapticSpec::Global(Haptics::Effect::LightClick);
  SwitchEvent _onValueChanged;

  bool IsOn() const { return _isOn; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  bool DefaultIsOn() const { return _defaultIsOn; }
  void SetDefaultIsOn(bool value) { _defaultIsOn = value; }
  SwitchEvent& OnValueChanged() { return _onValueChanged; }
  /// The knob's place, 0 at the off end and 1 at the on end.
  float Position() const { return position_; }

  /// Glides and tells the listeners when the state changes; no click.
  void SetIsOn(bool on);
  /// Glides without telling anyone.
  void SetIsOnWithoutNotify(bool on);
  void Toggle() { SetIsOn(!_isOn); }
  void ResetToDefault() { SetIsOn(_defaultIsOn); }
  /// Stores the state only; returns whether it changed.
  bool Set(bool on);
  /// Restarts the glide toward the current state.
  void Slide();
  float KnobWidth() const;

  bool TakesPress(engine::MoveDirection direction) const override;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnSubmit(engine::BaseEventData& e) override;
  void OnMove(engine::AxisEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Flip(bool on);
  void Apply();
  float PositionUnder(const engine::PointerEventData& e) const;

  engine::Ref<engine::RectTransform> _rect;
  float position_ = 0;
  float from_ = 0, to_ = 0;
  float elapsed_ = 0, length_ = 0;
  float press_ = 0;
  bool pressed_ = false;
  bool dragging_ = false;
  float dragPosition_ = 0;
};

}  // namespace Corvane::Drone
