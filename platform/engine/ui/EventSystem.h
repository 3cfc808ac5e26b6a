#pragma once

#include <map>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

/// One graphic under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  /// The canvas order it draws at (higher on top).
  int sortingOrder = 0;
  /// Draw order within the loaded objects (higher on top).
  int depth = 0;
};

/// The UI event system: the selected object, pointers pressed, moved, dragged and released at screen
/// positions, navigation moves, submit and cancel. It plays the input module's part too, so the game's
/// input code and tests drive it through the calls below. The first enabled one is `current()`.
class EventSystem : public MonoBehaviour {
 public:
  static EventSystem* current();

  void OnEnable() override;
  void OnDisable() override;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  GameObject* firstSelectedGameObject() const { return firstSelected_.get(); }
  void SetFirstSelectedGameObject(GameObject* object) { firstSelected_ = object; }
  /// Deselects the old object, then selects the new one (null clears the selection).
  void SetSelectedGameObject(GameObject* object);
  bool alreadySelecting() const { return selecting_; }

  /// Pixels a pressed pointer moves before a drag begins.
  int pixelDragThreshold = 10;
  /// With this off, Move, Submit and Cancel send nothing.
  bool sendNavigationEvents = true;

  /// Every graphic under the point that takes rays, topmost first.
  void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results) const;
  /// The topmost such object, or null.
  GameObject* RaycastTop(const Vector2& screenPoint) const;

  /// Presses a pointer (finger `pointerId` >= 0, mouse -1) at a screen point.
  void PointerDown(const Vector2& position, int pointerId = 0,
                   PointerEventData::InputButton button = PointerEventData::InputButton::Left);
  /// Moves a pointer; a pressed one drags once it has moved `pixelDragThreshold` from its press.
  void PointerMove(const Vector2& position, int pointerId = 0);
  /// Releases a pointer at a point (moving it there first): pointer-up, then click when it is released
  /// over what it pressed and did not drag, then end of drag.
  void PointerUp(const Vector2& position, int pointerId = 0);
  /// A tap: press and release at one point.
  void Tap(const Vector2& position, int pointerId = 0);
  /// Press at `from`, move in `steps` even steps to `to`, release there.
  void Drag(const Vector2& from, const Vector2& to, int steps = 4, int pointerId = 0);
  /// A scroll-wheel turn over a point.
  void Scroll(const Vector2& position, const Vector2& delta);
  /// The state of a pointer (null when it never appeared).
  const PointerEventData* pointer(int pointerId) const;

  /// Sends a move to the selected object; true when a handler used it.
  bool Move(MoveDirection direction);
  /// A stick or key vector as a move; nothing below the dead zone.
  bool Move(const Vector2& vector);
  bool Submit();
  bool Cancel();
  /// The engine's reading of a vector as a direction: None inside the dead zone, else the dominant axis.
  static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);

 private:
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
  };
  PointerState& State(int pointerId);
  void EnterExit(PointerEventData& data, GameObject* newEnter);

  Ref<GameObject> selected_;
  Ref<GameObject> firstSelected_;
  bool selecting_ = false;
  std::map<int, PointerState> pointers_;
};

}  // namespace engine
