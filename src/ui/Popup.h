#pragma once

#include <deque>
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "ui/PopupButton.h"
#include "ui/PopupData.h"
#include "engine/ui/Text.h"

namespace PopupSystem {

/// The one modal message box of the game, kept across scene loads. Popups show one at a time in the
/// order they were added; every button closes the popup and answers its index.
class Popup : public engine::MonoBehaviour {
 public:
  /// The live popup component, or null before one was set up.
  static Popup* Instance();
  /// Queues a popup and shows it at once when none is open. Without a popup instance the popup cannot
  /// show: the error is logged and a waiting caller's completion is cancelled.
  static void AddPop(std::shared_ptr<PopupData> data);
  static void AddPop(PopupData data) { AddPop(std::make_shared<PopupData>(std::move(data))); }

  engine::Ref<engine::GameObject> _canvas;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _description;
  engine::Ref<engine::Transform> _buttonsContent;
  /// Copied under `_buttonsContent` once per button; its root carries a PopupButton.
  engine::PrefabRef _buttonTemplate;
  engine::Ref<engine::Text> reward;
  engine::Vector2 descriptionOffsetMin;
  engine::Vector2 rewardAnchorMin, rewardAnchorMax;
  engine::Vector2 rewardOffsetMin, rewardOffsetMax;

  void Awake() override;

  /// Closes the popup on screen (a pending wait is cancelled) and shows the next queued one.
  void Close();

  /// The popup on screen, or null.
  const PopupData* currentPopup() const { return _currentPopup.get(); }
  /// Popups waiting behind it.
  size_t queuedCount() const { return _popupQueue.size(); }

 private:
  void UpdateUI();
  void Apply(const std::shared_ptr<PopupData>& data);
  void ApplyReward(const PopupData& data);
  void StoreLayout();
  void ClearChildren();

  std::deque<std::shared_ptr<PopupData>> _popupQueue;
  std::shared_ptr<PopupData> _currentPopup;
};

}  // namespace PopupSystem
