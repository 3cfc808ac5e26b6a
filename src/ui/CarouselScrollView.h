#pragma once

#include <limits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiEvent.h"
#include "ui/CarouselScrollLayout.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace CarouselScroll {

/// A row or column of items scaled along a curve, largest at the focus point. Dragged with
/// inertia and a rubber band at the ends, flicked, wheeled, tapped or stepped; it always comes to
/// rest on a whole item. Items out of reach are deactivated.
class CarouselScrollView : public engine::MonoBehaviour,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IScrollHandler,
                           public engine::IPointerClickHandler {
 public:
  enum class MotionState { Idle = 0, Dragging = 1, Coasting = 2, Settling = 3 };

  static constexpr float PositionEpsilon = 0.0005f;
  static constexpr float VelocityEpsilon = 0.01f;
  static constexpr float PitchEpsilon = 0.01f;
  static constexpr float WriteEpsilon = 0.0001f;
  /// A deceleration rate outside (0, 1) is brought back to these bounds.
  static constexpr float MinDecelerationRate = 0.001f;
  static constexpr float MaxDecelerationRate = 0.999f;

  CarouselScrollAxis axis = CarouselScrollAxis::Vertical;
  float focusPoint = 0.5f;
  /// Where it starts, 0..1 of the item range.
  float normalizedScroll = 0;
  bool curvesFollowFocus = true;
  float spacing = 0;
  bool stretchCrossAxis = false;
  engine::AnimationCurve scaleCurve = DefaultScaleCurve();
  float minScale = 0.01f;
  engine::AnimationCurve offsetXCurve = engine::AnimationCurve::Constant(0, 1, 0);
  float offsetXMultiplier = 0;
  engine::AnimationCurve offsetYCurve = engine::AnimationCurve::Constant(0, 1, 0);
  float offsetYMultiplier = 0;
  bool useAlphaCurve = false;
  engine::AnimationCurve alphaCurve = engine::AnimationCurve::Constant(0, 1, 1);
  /// Coasting velocity factor per second.
  float decelerationRate = 0.135f;
  float dragSensitivity = 1;
  /// Items per wheel unit.
  float scrollWheelSensitivity = 0.5f;
  /// Smooth time back from overscroll, seconds.
  float elasticity = 0.12f;
  /// Items it may be pulled past an end.
  float maxOverscroll = 1;
  float snapSmoothTime = 0.12f;
  /// Items one flick may pass; 0 for no limit.
  int maxItemsPerFlick = 0;
  /// Coasting speed (items/s) below which it snaps.
  float snapVelocityThreshold = 0.35f;
  bool useUnscaledTime = true;
  bool clickToSelect = true;
  int layoutIterations = 5;
  float cullMargin = 0;
  engine::UiEvent<int> onSelectionChanged;

  /// (index, item); FocusedChanged follows the motion, SelectionChanged fires at rest.
  engine::Event<int, engine::RectTransform*> SelectionChanged;
  engine::Event<int, engine::RectTransform*> FocusedChanged;

  static engine::AnimationCurve DefaultScaleCurve();

  int ItemCount();
  int FocusedIndex();
  int SelectedIndex();
  const std::vector<engine::Ref<engine::RectTransform>>& Items();
  engine::RectTransform* SelectedItem();
  engine::RectTransform* FocusedItem();
  /// Null out of range.
  engine::RectTransform* GetItem(int index);
  /// -1 for null or an item not on the carousel.
  int IndexOf(const engine::RectTransform* item);

  CarouselScrollAxis Axis() const { return axis; }
  bool IsMoving() const { return state_ != MotionState::Idle; }
  MotionState State() const { return state_; }
  float ScrollPosition() const { return scrollPos_; }
  float Velocity() const { return velocity_; }
  float NormalizedScroll();
  void SetNormalizedScroll(float value) { ScrollTo(value, false); }
  const std::vector<CarouselPlacement>& Placements() const { return placements_; }

  void ScrollTo(float normalized, bool animate);
  void SnapTo(int index, bool animate);
  void JumpTo(int index);
  void JumpToPosition(float position);
  /// Replaces the items (null entries skipped), moving each under the carousel in list order.
  void SetItems(const std::vector<engine::RectTransform*>& items, int selectedIndex);
  void Rebuild();
  void StopMovement();

  /// The raw overshoot past an end shown as a band that never reaches `maxOverscroll`.
  static float RubberDelta(float overshoot, float limit);
  float ApplyRubberBand(float raw) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnScroll(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  /// One motion step of dt seconds.
  void Tick(float dt);
  void ApplyLayout();

 private:
  struct ItemData {
    engine::Ref<engine::RectTransform> rect;
    std::vector<engine::Ref<engine::Component>> hooks;
    engine::Ref<engine::CanvasGroup> group;
    bool visible = false;
    bool nowVisible = false;
  };

  void EnsureItems();
  void CacheItemData();
  void ApplyPlacement(const CarouselPlacement& placement, float crossSize);
  void UpdateIndices(bool settled);
  void SettleTo(float target, float smoothTime);
  void ClampOverscroll();
  float LastIndex() const;
  /// Round half to even of the position clamped into the item range.
  float NearestWhole(float position) const;
  /// Where a coast from here comes to rest.
  float ProjectedRest();
  /// The deceleration rate, brought into (0, 1) with a warning: the rest projection divides by -ln(rate).
  float EffectiveDecelerationRate();
  float FrameDelta() const;
  bool PointerAxis(const engine::PointerEventData& e, float& axisPosition) const;
  CarouselLayoutSettings LayoutSettings(float viewport) const;

  std::vector<engine::Ref<engine::RectTransform>> items_;
  std::vector<ItemData> data_;
  std::vector<float> sizes_;
  std::vector<CarouselPlacement> placements_;
  engine::Ref<engine::RectTransform> rect_;
  float scrollPos_ = 0;
  float dragRawPos_ = 0;
  float velocity_ = 0;
  float pitch_ = 1;
  float settleTarget_ = 0;
  float settleSmoothTime_ = 0;
  float wheelAccumulator_ = 0;
  float lastPointerAxis_ = 0;
  int selectedIndex_ = -1;
  int focusedIndex_ = -1;
  MotionState state_ = MotionState::Idle;
  bool itemsDirty_ = true;
  bool layoutDirty_ = true;
  bool startPending_ = true;
  int rectChangedHandler_ = -1;
  float warnedRate_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace CarouselScroll
