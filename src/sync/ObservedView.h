#pragma once

#include "engine/net/NetworkView.h"

/// What a synchronised car component does with its view when it starts: makes the view observe
/// it (once) and sets how its state travels.
class ObservedView {
 public:
  static void Observe(engine::net::NetworkView& view, engine::Component& component,
                      engine::net::ViewSynchronization synchronization);
};
