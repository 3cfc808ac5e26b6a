#pragma once

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// The handler interfaces the event system calls. A component takes an event by deriving from one.
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData& e) = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData& e) = 0; };
struct IMoveHandler { virtual ~IMoveHandler() = default; virtual void OnMove(AxisEventData& e) = 0; };
struct ISubmitHandler { virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData& e) = 0; };
struct ICancelHandler { virtual ~ICancelHandler() = default; virtual void OnCancel(BaseEventData& e) = 0; };

/// Sends events to the handlers of an object: every enabled behaviour of an active object that
/// implements the handler interface, in component order.
class ExecuteEvents {
 public:
  /// Calls `call(handler)` on the object's own handlers; true when there was at least one.
  template <class H, class F>
  static bool Execute(GameObject* target, F&& call) {
    if (!target || !target->activeInHierarchy()) return false;
    std::vector<Ref<MonoBehaviour>> handlers;
    for (auto& c : target->components())
      if (auto* b = dynamic_cast<MonoBehaviour*>(c.get()); b && dynamic_cast<H*>(b) && b->isActiveAndEnabled())
        handlers.emplace_back(b);
    for (auto& b : handlers)
      if (b) call(*dynamic_cast<H*>(b.get()));
    return !handlers.empty();
  }
  /// True when the object has an enabled handler of that kind.
  template <class H>
  static bool CanHandle(const GameObject* target) {
    if (!target || !target->activeInHierarchy()) return false;
    for (auto& c : target->components())
      if (auto* b = dynamic_cast<MonoBehaviour*>(c.get()); b && dynamic_cast<H*>(b) && b->isActiveAndEnabled())
        return true;
    return false;
  }
  /// The object itself or its nearest ancestor that handles the event; null when none does.
  template <class H>
  static GameObject* GetEventHandler(GameObject* target) {
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
      if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
  }
  /// Sends the event to the first object from the target upwards that handles it; that object, or null.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* target, F&& call) {
    GameObject* handler = GetEventHandler<H>(target);
    if (handler) Execute<H>(handler, call);
    return handler;
  }
};

}  // namespace engine
