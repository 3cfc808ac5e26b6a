#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"

namespace ColorSelector {

/// A picker area that turns a pointer press or drag into a point from 0 to 1 on each axis.
class Selector : public engine::MonoBehaviour, public engine::IPointerDownHandler, public engine::IDragHandler {
 public:
  engine::Ref<engine::RectTransform> _crosshair;

  void Awake() override;
  void OnPointerDown(engine::PointerEventData& e) final { OnPointer(e); }
  void OnDrag(engine::PointerEventData& e) final { OnPointer(e); }

  const engine::Vector2& crosshairPos() const { return _crosshairPos; }

 protected:
  virtual void OnPointer(engine::PointerEventData& e);
  /// The marker's position over the rectangle for a point from 0 to 1 per axis.
  engine::Vector2 Interpolated(const engine::Vector2& point) const;
  engine::RectTransform* rectTransform() const { return _rectTransform.get(); }
  const engine::Vector2& anchorPos() const { return _anchorPos; }

  engine::Vector2 _crosshairPos;

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Vector2 _anchorPos;
};

}  // namespace ColorSelector
