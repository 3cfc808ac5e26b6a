#pragma once

#include "engine/core/Event.h"

namespace engine {

/// The event of a UI control (clicks, value changes). Unlike a plain event, removing a listener
/// takes out every copy of it, as the engine's UI events do.
template <class... Args>
class UiEvent : public Event<Args...> {
 public:
  template <class C, class R, class... P>
  void Remove(C* owner, R (C::*method)(P...)) {
    this->RemoveEvery(owner, method);
  }
  void Remove(void (*function)(Args...)) { this->RemoveEvery(function); }
};

}  // namespace engine
