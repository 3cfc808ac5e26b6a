#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"

class ControlElement;
class ControlsEditorManager;

/// The editor's handle of one control: a touch selects it, a drag moves it within its parent.
class ControlElementDragger : public engine::MonoBehaviour, public engine::IPointerDownHandler, public engine::IDragHandler {
 public:
  engine::Ref<ControlElement> _element;
  /// Shown while selected; may be absent.
  engine::Ref<engine::GameObject> _highlight;

  ControlElement* Element() const { return _element.get(); }
  void Awake() override;
  void OnDisable() override;
  void SetHighlighted(bool on);
  /// Makes this the editor's selected control.
  void Select();
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

  /// The anchored position kept inside the parent rectangle on each axis where the control fits.
  static engine::Vector2 Clamp(const ControlElement& element, engine::Vector2 position);

 private:
  engine::Ref<ControlsEditorManager> _manager;
  engine::Ref<engine::Canvas> _canvas;
};
