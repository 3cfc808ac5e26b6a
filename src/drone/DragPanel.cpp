/*
 * Scales each drag delta by the sensitivity and raises it immediately.
 */
#include "drone/DragPanel.h"

#include "engine/ui/PointerEventData.h"

namespace Corvane::Drone {

void DragPanel::OnDrag(engine::PointerEventData& e) { OnDragged.Raise(e.delta * lookSensivity); }

}  // namespace Corvane::Drone
