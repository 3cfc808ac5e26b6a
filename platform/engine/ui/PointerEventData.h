#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"

namespace engine {



/// A pointer (finger or mouse) event in screen pixels.
struct PointerEventData : BaseEventData {
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  using BaseEventData::BaseEventData;

  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position;
  /// Movement since the previous event of this pointer.
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  /// The object under the pointer (topmost ray hit).
  Ref<GameObject> pointerCurrentRaycast;
  Ref<GameObject> pointerEnter;
  /// The object that took the press (its pointer-down handler, else its click handler).
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
};

}  // namespace engine
