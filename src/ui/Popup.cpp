/*
 * Shows queued message boxes one at a time on a single canvas. AddPop queues the data, and
 * UpdateUI takes the front entry only while nothing is on screen, then has the texts, the reward
 * line and the button copies filled in. A pressed button stores its index in the completion source
 * and calls Close, which clears the box and asks UpdateUI for the next entry. The layout read in
 * Awake is the starting point for placing each popup's reward.
 */
#include "ui/Popup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptSlot.h"
#include "engine/core/LogCategory.h"
#include "engine/ui/RectTransform.h"

namespace PopupSystem {
namespace {

constexpr engine::LogCategory kLog{"Popup"};

engine::RectTransform* RectOf(const engine::Ref<engine::Text>& text) { return text ? text->rectTransform() : nullptr; }

// The button row has no layout of its own: the copies stand side by side around the row's centre,
// so a pad's left and right find the neighbouring answer.
constexpr float kButtonGap = 40;

// Offsets are counted from the middle of the row. With buttons 200 wide the pitch is 240, so three
// copies sit at -240, 0 and 240, and two at -120 and 120.
void PlaceInRow(engine::GameObject* copy, size_t index, size_t count) {
  auto* rect = copy->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const float pitch = rect->sizeDelta().x + kButtonGap;
  const float offset = static_cast<float>(index) - static_cast<float>(count - 1) / 2;
  rect->SetAnchoredPosition({offset * pitch, rect->anchoredPosition().y});
}

// Touches only a source that is still pending, so an answer already given by a button survives the
// Close that follows it.
void CancelPending(PopupData& data) {
  if (data.CompletionSource && data.CompletionSource->Status() == engine::TaskStatus::Pending)
    data.CompletionSource->TrySetCanceled();
}

}  // namespace

Popup* Popup::Instance() { return engine::KeptSlot<Popup>::Current(); }

void Popup::AddPop(std::shared_ptr<PopupData> data) {
  if (!data) return;
  Popup* popup = Instance();
  if (!popup) {
    kLog.Error("No popup in the scene: the popup \"" + data->title +
               "\" cannot be shown and is dropped.");
    CancelPending(*data);
    return;
  }
  popup->_popupQueue.push_back(std::move(data));
  popup->UpdateUI();
}

void Popup::Awake() {
  if (!engine::KeptSlot<Popup>::Claim(this)) return;
  _popupQueue.clear();
  StoreLayout();
}

void Popup::UpdateUI() {
  // Also the guard that keeps a newly added popup waiting: Close empties `_currentPopup` before it
  // calls here.
  if (_currentPopup || _popupQueue.empty()) return;
  _currentPopup = _popupQueue.front();
  _popupQueue.pop_front();
  if (_canvas) _canvas->SetActive(true);
  Apply(_currentPopup);
}

void Popup::Apply(const std::shared_ptr<PopupData>& data) {
  ClearChildren();
  if (_title) _title->SetText(data->title);
  if (_description) _description->SetText(data->description);
  ApplyReward(*data);
  if (!_buttonTemplate || !*_buttonTemplate || !_buttonsContent) return;
  engine::Ref<Popup> self(this);
  for (size_t i = 0; i < data->buttons.size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(*_buttonTemplate, _buttonsContent.get());
    auto* button = copy ? copy->GetComponent<PopupButton>() : nullptr;
    if (!button) continue;
    PlaceInRow(copy, i, data->buttons.size());
    int index = static_cast<int>(i);
    // Held weakly, so a button's handler does not keep the data of a closed popup alive.
    std::weak_ptr<PopupData> weak = data;
    button->Initialize(data->buttons[i], [self, weak, index] {
      // The answer has to be set before Close, which cancels whatever is still pending.
      if (auto shown = weak.lock(); shown && shown->CompletionSource) shown->CompletionSource->TrySetResult(index);
      if (self) self->Close();
    });
  }
}

void Popup::Close() {
  if (_currentPopup) CancelPending(*_currentPopup);
  _currentPopup.reset();
  ClearChildren();
  if (_canvas) _canvas->SetActive(false);
  UpdateUI();
}

// Must run before the first ApplyReward, which moves these same rectangles and relies on the
// stored values to put them back.
void Popup::StoreLayout() {
  if (auto* body = RectOf(_description)) descriptionOffsetMin = body->offsetMin();
  if (auto* line = RectOf(reward)) {
    rewardAnchorMin = line->anchorMin();
    rewardAnchorMax = line->anchorMax();
    rewardOffsetMin = line->offsetMin();
    rewardOffsetMax = line->offsetMax();
  }
}

// Starts by undoing the last popup's change to the description. Without a reward the line is
// hidden; with a reward but no description the line takes over the description's area; with both,
// the line returns to its stored place and the description makes room above it.
void Popup::ApplyReward(const PopupData& data) {
  engine::RectTransform* body = RectOf(_description);
  if (body) body->SetOffsetMin(descriptionOffsetMin);
  engine::RectTransform* line = RectOf(reward);
  if (!line) return;
  bool hasReward = !data.reward.empty();
  reward->gameObject()->SetActive(hasReward);
  reward->SetText(data.reward);
  if (!hasReward) return;
  if (data.description.empty()) {
    if (!body) return;
    line->SetAnchorMin(body->anchorMin());
    line->SetAnchorMax(body->anchorMax());
    line->SetOffsetMin(descriptionOffsetMin);
    line->SetOffsetMax(body->offsetMax());
    return;
  }
  line->SetAnchorMin(rewardAnchorMin);
  line->SetAnchorMax(rewardAnchorMax);
  line->SetOffsetMin(rewardOffsetMin);
  line->SetOffsetMax(rewardOffsetMax);
  // Raises the description's lower edge to the top of the reward line, but never lowers it: stored
  // 20 and reward top 60 give 60, stored 80 stays 80.
  if (body) body->SetOffsetMin({descriptionOffsetMin.x, std::max(descriptionOffsetMin.y, rewardOffsetMax.y)});
}

void Popup::ClearChildren() {
  if (!_buttonsContent) return;
  // The children are collected first, so that destroying them cannot disturb the list being
  // walked.
  std::vector<engine::GameObject*> children;
  for (engine::Transform* child : _buttonsContent->children()) children.push_back(child->gameObject());
  for (engine::GameObject* child : children) engine::Object::Destroy(child);
}

}  // namespace PopupSystem
