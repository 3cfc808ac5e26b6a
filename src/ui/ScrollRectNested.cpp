/*
 * Chooses at the start of each drag whether this view or the outer one handles it, and keeps the
 * rest of that drag with the same view.
 */
#include "ui/ScrollRectNested.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ScrollRectNested::Start() {
  engine::Transform* parent = transform()->parent();
  // The search begins at the parent, since one begun at this object could find this view itself.
  if (parent) parentScrollRect = parent->gameObject()->GetComponentInParent<engine::ScrollRect>();
}

void ScrollRectNested::OnInitializePotentialDrag(engine::PointerEventData& e) {
  // Both views are prepared because the drag's direction is not known yet.
  if (auto* outer = parentScrollRect.get()) outer->OnInitializePotentialDrag(e);
  ScrollRect::OnInitializePotentialDrag(e);
}

void ScrollRectNested::OnBeginDrag(engine::PointerEventData& e) {
  const float dx = std::fabs(e.delta.x), dy = std::fabs(e.delta.y);
  // An exact diagonal stays here.
  if ((!horizontal && dx > dy) || (!vertical && dx < dy)) {
    // In a view that scrolls only vertically, a first delta of (8, 3) goes to the outer view and
    // (3, 8) stays.
    routeToParent = true;
    if (auto* outer = parentScrollRect.get()) outer->OnBeginDrag(e);
    return;
  }
  routeToParent = false;
  ScrollRect::OnBeginDrag(e);
}

void ScrollRectNested::OnDrag(engine::PointerEventData& e) {
  if (!routeToParent) return ScrollRect::OnDrag(e);
  if (auto* outer = parentScrollRect.get()) outer->OnDrag(e);
}

void ScrollRectNested::OnEndDrag(engine::PointerEventData& e) {
  if (!routeToParent) {
    ScrollRect::OnEndDrag(e);
  } else if (auto* outer = parentScrollRect.get()) {
    outer->OnEndDrag(e);
  }
  routeToParent = false;
}
