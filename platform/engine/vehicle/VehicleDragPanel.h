#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::vehicle {

/// The screen area that orbits the driving camera: while a finger drags on it the registry's
/// player camera holds its orbit and turns by the drag.
class VehicleDragPanel : public MonoBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
};

}  // namespace engine::vehicle
