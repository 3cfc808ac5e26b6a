#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

/// A scroll view inside another: a drag along an axis it cannot scroll goes to the outer view.
class ScrollRectNested : public engine::ScrollRect {
 public:
  engine::Ref<engine::ScrollRect> parentScrollRect;
  bool routeToParent = false;

  void Start() override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
};
