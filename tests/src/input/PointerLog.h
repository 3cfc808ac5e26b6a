/*
 * Records pointer down, up and click calls as one space-separated string, so a test can compare
 * the whole sequence with a single string equality.
 */
#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"

namespace test {

/// Writes the pointer events its object receives, in order.
class PointerLog : public engine::MonoBehaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler {
 public:
  std::string events;
  // Set by clicks only, so a down or up leaves the previous id.
  int lastId = 0;
  void OnPointerDown(engine::PointerEventData&) override { events += "down "; }
  void OnPointerUp(engine::PointerEventData&) override { events += "up "; }
  void OnPointerClick(engine::PointerEventData& e) override {
    events += "click ";
    lastId = e.pointerId;
  }
};

}  // namespace test
