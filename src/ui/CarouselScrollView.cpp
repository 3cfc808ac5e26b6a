/*
 * Drives a row or column of child items from one fractional position, scrollPos_, where whole
 * numbers are item indices. Each Update refreshes the item list, advances the motion, lays the
 * items out through CarouselScrollLayout and reports a changed focus. Index lookups and moves call
 * EnsureItems first, so they do not depend on an earlier Update. items_ and data_ run in parallel
 * and must be rebuilt together, as placements refer to them by index. The focus follows the
 * position, while the selection changes only when UpdateIndices is told the motion has settled.
 */
#include "ui/CarouselScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/ICarouselScrollItem.h"

using engine::RectTransform;
using engine::Vector2;

namespace CarouselScroll {
namespace {

constexpr float kMinSmoothTime = 0.0005f;

// Lets the layout skip engine writes for values that have barely changed.
bool Differs(float a, float b) { return std::fabs(a - b) > CarouselScrollView::WriteEpsilon; }
bool Differs(const Vector2& a, const Vector2& b) { return Differs(a.x, b.x) || Differs(a.y, b.y); }

bool IsCentre(const Vector2& v) { return v.x == 0.5f && v.y == 0.5f; }

}  // namespace

engine::AnimationCurve CarouselScrollView::DefaultScaleCurve() {
  return engine::AnimationCurve({{0, 0.6f}, {0.5f, 1.0f}, {1, 0.6f}});
}

void CarouselScrollView::Awake() { rect_ = GetComponent<RectTransform>(); }

void CarouselScrollView::OnEnable() {
  itemsDirty_ = true;
  layoutDirty_ = true;
  if (!rect_) rect_ = RectTransform::Ensure(gameObject());
  rectChangedHandler_ = rect_->dimensionsChanged().AddHandler(this, [this] { layoutDirty_ = true; });
}

void CarouselScrollView::OnDisable() {
  // The handler number doubles as a flag: below 0 none is registered, so there is nothing to
  // remove.
  if (rect_ && rectChangedHandler_ >= 0) rect_->dimensionsChanged().RemoveHandler(rectChangedHandler_);
  rectChangedHandler_ = -1;
}

void CarouselScrollView::Update() {
  EnsureItems();
  // The start position waits until there are items to measure it by: with 5 items and
  // normalizedScroll 0.5 it jumps to 2, once.
  if (startPending_ && !items_.empty()) {
    startPending_ = false;
    JumpToPosition(normalizedScroll * LastIndex());
  }
  Tick(FrameDelta());
  ApplyLayout();
  UpdateIndices(false);
}

float CarouselScrollView::FrameDelta() const {
  return useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

float CarouselScrollView::LastIndex() const {
  return items_.empty() ? 0.0f : static_cast<float>(items_.size() - 1);
}

float CarouselScrollView::NearestWhole(float position) const {
  // In the default rounding mode halves go to the even index, so 1.5 and 2.5 both give 2.
  return std::nearbyint(std::clamp(position, 0.0f, LastIndex()));
}

int CarouselScrollView::ItemCount() {
  EnsureItems();
  return static_cast<int>(items_.size());
}

int CarouselScrollView::FocusedIndex() {
  EnsureItems();
  return focusedIndex_;
}

int CarouselScrollView::SelectedIndex() {
  EnsureItems();
  return selectedIndex_;
}

const std::vector<engine::Ref<RectTransform>>& CarouselScrollView::Items() {
  EnsureItems();
  return items_;
}

RectTransform* CarouselScrollView::GetItem(int index) {
  EnsureItems();
  if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

RectTransform* CarouselScrollView::SelectedItem() { return GetItem(SelectedIndex()); }

RectTransform* CarouselScrollView::FocusedItem() { return GetItem(FocusedIndex()); }

int CarouselScrollView::IndexOf(const RectTransform* item) {
  EnsureItems();
  if (!item) return -1;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return static_cast<int>(i);
  return -1;
}

float CarouselScrollView::NormalizedScroll() {
  EnsureItems();
  // LastIndex is 0 for a single item as well as for none, so both must be kept from the division.
  return items_.size() < 2 ? 0.0f : scrollPos_ / LastIndex();
}

void CarouselScrollView::ScrollTo(float normalized, bool animate) {
  EnsureItems();
  if (items_.empty()) return;
  // The target is not rounded, so the view can come to rest between items: 5 items at 0.3 give
  // 1.2.
  const float target = std::clamp(normalized, 0.0f, 1.0f) * LastIndex();
  if (animate) SettleTo(target, snapSmoothTime);
  else JumpToPosition(target);
}

void CarouselScrollView::SnapTo(int index, bool animate) {
  EnsureItems();
  if (items_.empty()) return;
  const float target = static_cast<float>(std::clamp(index, 0, static_cast<int>(items_.size()) - 1));
  if (animate) SettleTo(target, snapSmoothTime);
  else JumpToPosition(target);
}

void CarouselScrollView::JumpTo(int index) { JumpToPosition(static_cast<float>(index)); }

void CarouselScrollView::JumpToPosition(float position) {
  EnsureItems();
  scrollPos_ = items_.empty() ? 0.0f : std::clamp(position, 0.0f, LastIndex());
  // Leftover speed and wheel travel are dropped so that they cannot carry the view away from the
  // new position.
  velocity_ = 0;
  wheelAccumulator_ = 0;
  state_ = MotionState::Idle;
  // Layout comes before the events, so handlers find the items already in place.
  ApplyLayout();
  UpdateIndices(true);
}

void CarouselScrollView::SetItems(const std::vector<RectTransform*>& items, int selectedIndex) {
  items_.clear();
  for (RectTransform* item : items) {
    // Nulls take no slot, so selectedIndex counts the remaining items only.
    if (!item) continue;
    if (item->transform()->parent() != transform()) item->SetParent(transform(), false);
    // Sibling order follows list order, so a later rebuild from the children meets these items in
    // the same sequence.
    item->transform()->SetSiblingIndex(static_cast<int>(items_.size()));
    items_.emplace_back(item);
  }
  CacheItemData();
  // Keeps EnsureItems from replacing this list with one read from the children. Dropping the
  // pending start below likewise keeps normalizedScroll from overriding selectedIndex.
  itemsDirty_ = false;
  layoutDirty_ = true;
  startPending_ = false;
  JumpToPosition(static_cast<float>(selectedIndex));
}

void CarouselScrollView::Rebuild() {
  // Idle has to be set first, because EnsureItems updates the selection only in that state.
  state_ = MotionState::Idle;
  velocity_ = 0;
  itemsDirty_ = true;
  EnsureItems();
}

void CarouselScrollView::StopMovement() {
  velocity_ = 0;
  EnsureItems();
  if (items_.empty()) {
    state_ = MotionState::Idle;
    return;
  }
  // Stopping still settles on the nearest whole index, so the view is not left between two items.
  SettleTo(NearestWhole(scrollPos_), snapSmoothTime);
}

void CarouselScrollView::SettleTo(float target, float smoothTime) {
  settleTarget_ = target;
  // A zero or negative smooth time is raised to a small positive one.
  settleSmoothTime_ = std::max(smoothTime, kMinSmoothTime);
  state_ = MotionState::Settling;
}

void CarouselScrollView::EnsureItems() {
  // A reference to a destroyed item tests false, so one lost item rebuilds the whole list.
  const bool lost = std::any_of(items_.begin(), items_.end(), [](const auto& item) { return !item; });
  if (!itemsDirty_ && !lost) return;
  items_.clear();
  for (engine::Transform* child : transform()->children())
    if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) items_.emplace_back(rect);
  CacheItemData();
  // Cleared before the events below, so a handler asking for an index does not start another
  // rebuild.
  itemsDirty_ = false;
  layoutDirty_ = true;
  // The list may have shrunk: position 6 with 4 items left becomes 3.
  scrollPos_ = std::clamp(scrollPos_, 0.0f, LastIndex());
  if (state_ == MotionState::Idle) UpdateIndices(true);
}

void CarouselScrollView::CacheItemData() {
  data_.assign(items_.size(), ItemData());
  for (size_t i = 0; i < items_.size(); ++i) {
    RectTransform* item = items_[i].get();
    ItemData& data = data_[i];
    data.rect = item;
    // Placement counts from the parent's centre, so anchors and pivot must be centred. The size is
    // read first because stretched anchors derive it from the parent, and it is written back if
    // the change altered it.
    if (!IsCentre(item->anchorMin()) || !IsCentre(item->anchorMax()) || !IsCentre(item->pivot())) {
      const Vector2 size = item->rect().size();
      const Vector2 centre{0.5f, 0.5f};
      item->SetAnchorMin(centre);
      item->SetAnchorMax(centre);
      item->SetPivot(centre);
      if (Differs(item->rect().size(), size)) item->SetSizeDelta(size);
    }
    for (engine::Component* component : item->gameObject()->GetComponents<engine::Component>())
      if (dynamic_cast<ICarouselScrollItem*>(component)) data.hooks.emplace_back(component);
    data.group = item->gameObject()->GetComponent<engine::CanvasGroup>();
    // Added only if the alpha curve is in use now; switching it on later does not fade an item
    // without a group until the item data is cached again.
    if (!data.group && useAlphaCurve) data.group = item->gameObject()->AddComponent<engine::CanvasGroup>();
    // Starts from the real active state, so ApplyLayout toggles only the items that differ.
    data.visible = item->gameObject()->activeSelf();
    data.nowVisible = false;
  }
}

void CarouselScrollView::UpdateIndices(bool settled) {
  const int count = static_cast<int>(items_.size());
  // Position 1.6 focuses item 2; an empty list gives -1 and a null item.
  const int index = count == 0 ? -1 : std::clamp(engine::Mathf::RoundToInt(scrollPos_), 0, count - 1);
  RectTransform* item = index < 0 ? nullptr : items_[static_cast<size_t>(index)].get();
  if (index != focusedIndex_) {
    // Stored before raising, so a handler that reads the index gets the new one.
    focusedIndex_ = index;
    FocusedChanged.Raise(index, item);
  }
  if (settled && index != selectedIndex_) {
    selectedIndex_ = index;
    SelectionChanged.Raise(index, item);
    onSelectionChanged.Raise(index);
  }
}

CarouselLayoutSettings CarouselScrollView::LayoutSettings(float viewport) const {
  CarouselLayoutSettings settings;
  settings.ViewportSize = viewport;
  settings.Focus = focusPoint;
  settings.Spacing = spacing;
  settings.MinScale = minScale;
  settings.Iterations = layoutIterations;
  settings.CullMargin = cullMargin;
  // The settings point into this view's curve and must not outlive it. An empty curve becomes
  // null, which leaves items at scale 1.
  settings.ScaleCurve = scaleCurve.length() > 0 ? &scaleCurve : nullptr;
  settings.CurvesFollowFocus = curvesFollowFocus;
  return settings;
}

void CarouselScrollView::ApplyLayout() {
  layoutDirty_ = false;
  if (items_.empty() || !rect_) return;
  const bool horizontal = axis == CarouselScrollAxis::Horizontal;
  const engine::Rect view = rect_->rect();
  const float viewport = horizontal ? view.width : view.height;
  if (!(viewport > 0)) {
    // Without a positive size nothing can be laid out, so the request stays marked.
    layoutDirty_ = true;
    return;
  }
  sizes_.clear();
  for (const auto& item : items_) {
    // A lost item still takes a slot of size 0, which keeps sizes_ aligned with the item indices.
    const engine::Rect r = item ? item->rect() : engine::Rect();
    sizes_.push_back(horizontal ? r.width : r.height);
  }
  pitch_ = CarouselScrollLayout::Solve(sizes_, scrollPos_, LayoutSettings(viewport), placements_);
  for (ItemData& data : data_) data.nowVisible = false;
  const float cross = horizontal ? view.height : view.width;
  for (const CarouselPlacement& placement : placements_) {
    data_[static_cast<size_t>(placement.Index)].nowVisible = true;
    ApplyPlacement(placement, cross);
  }
  // Switching comes after placing, so an item that appears is already in position.
  for (ItemData& data : data_) {
    if (data.nowVisible == data.visible || !data.rect) continue;
    data.visible = data.nowVisible;
    data.rect->gameObject()->SetActive(data.visible);
  }
}

void CarouselScrollView::ApplyPlacement(const CarouselPlacement& placement, float crossSize) {
  ItemData& data = data_[static_cast<size_t>(placement.Index)];
  RectTransform* item = data.rect.get();
  if (!item) return;
  const float cp = placement.CurvePosition;
  const float ox = offsetXCurve.Evaluate(cp) * offsetXMultiplier;
  const float oy = offsetYCurve.Evaluate(cp) * offsetYMultiplier;
  const bool horizontal = axis == CarouselScrollAxis::Horizontal;
  // The y axis points up while centres grow downwards, hence the subtraction: centre 120 without
  // an offset gives y -120.
  const Vector2 position = horizontal ? Vector2{placement.Center + ox, oy} : Vector2{ox, oy - placement.Center};
  if (Differs(item->anchoredPosition(), position)) item->SetAnchoredPosition(position);
  const engine::Vector3 scale{placement.Scale, placement.Scale, 1};
  const engine::Vector3& was = item->transform()->localScale();
  if (Differs(was.x, scale.x) || Differs(was.y, scale.y) || Differs(was.z, scale.z)) item->transform()->SetLocalScale(scale);
  if (stretchCrossAxis) {
    const engine::Rect r = item->rect();
    // The stretch sets the size before scaling, so at scale 0.6 the item covers 60% of the view
    // across.
    if (Differs(horizontal ? r.height : r.width, crossSize))
      item->SetSizeWithCurrentAnchors(horizontal ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                      crossSize);
  }
  if (useAlphaCurve && data.group && alphaCurve.length() > 0) {
    const float alpha = std::clamp(alphaCurve.Evaluate(cp), 0.0f, 1.0f);
    if (Differs(data.group->alpha(), alpha)) data.group->SetAlpha(alpha);
  }
  // Hooks run on each layout pass, even if nothing moved. They are held as components, so the
  // interface is looked up again here and a destroyed one is skipped.
  for (const auto& hook : data.hooks)
    if (auto* receiver = dynamic_cast<ICarouselScrollItem*>(hook.get()))
      receiver->OnCarouselScrollUpdate(cp, placement.DistanceFromFocus);
}

}  // namespace CarouselScroll
