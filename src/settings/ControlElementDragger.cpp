/*
 * Turns pointer input on one control into selection and movement. A press or a drag makes this the
 * manager's selected control. A drag also converts the pointer delta to canvas units, clamps the
 * resulting anchored position and hands it to the element, which moves and stores it.
 */
#include "settings/ControlElementDragger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "settings/ControlElement.h"
#include "settings/ControlsEditorManager.h"

using engine::Vector2;

void ControlElementDragger::Awake() {
  _manager = gameObject()->GetComponentInParent<ControlsEditorManager>(true);
  _canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
}

void ControlElementDragger::OnDisable() { SetHighlighted(false); }

void ControlElementDragger::SetHighlighted(bool on) {
  if (_highlight) _highlight->SetActive(on);
}

void ControlElementDragger::Select() {
  if (ControlsEditorManager* manager = _manager.get()) manager->SetSelectedControl(this);
}

void ControlElementDragger::OnPointerDown(engine::PointerEventData&) { Select(); }

void ControlElementDragger::OnDrag(engine::PointerEventData& e) {
  ControlElement* element = _element.get();
  if (!element) return;
  Select();
  float factor = _canvas ? _canvas->scaleFactor() : 1.0f;
  // The negated test catches NaN as well as zero and negative factors, so the division below gets
  // a positive divisor.
  if (!(factor > 0)) factor = 1.0f;
  // With a scale factor of 1.5, a delta of 30 moves the control by 20.
  element->SetPosition(Clamp(*element, element->Position() + e.delta / factor));
}

Vector2 ControlElementDragger::Clamp(const ControlElement& element, Vector2 position) {
  engine::RectTransform* target = element.Target();
  engine::RectTransform* parent = target ? target->parentRect() : nullptr;
  if (!parent) return position;
  const engine::Rect area = parent->rect();
  const engine::Vector3& scale = target->transform()->localScale();
  const Vector2 size{target->rect().width * scale.x, target->rect().height * scale.y};
  const Vector2 anchor = target->anchorMin();
  const Vector2 pivot = target->pivot();
  // Anchored positions are measured from the anchor, so the limits below are shifted by where the
  // anchor lies in the parent.
  const Vector2 reference{area.xMin() + area.width * anchor.x, area.yMin() + area.height * anchor.y};
  auto clampAxis = [](float value, float low, float high) {
    // A control bigger than its parent keeps that axis as dragged.
    return low <= high ? std::clamp(value, low, high) : value;
  };
  // For a parent spanning -500 to 500, a centred anchor and a width of 100, a pivot of 0.5 gives
  // limits of -450 and 450, while a pivot of 0 gives -500 and 400.
  position.x = clampAxis(position.x, area.xMin() - reference.x + size.x * pivot.x,
                         area.xMax() - reference.x - size.x * (1 - pivot.x));
  position.y = clampAxis(position.y, area.yMin() - reference.y + size.y * pivot.y,
                         area.yMax() - reference.y - size.y * (1 - pivot.y));
  return position;
}
