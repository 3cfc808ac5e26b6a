#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"

/// Turns a row of toggles into one indexed choice. Toggles from index `MaxAllowed` on cannot be used.
class ToggleGroupIndexer : public engine::MonoBehaviour {
 public:
  int ActiveIndex = 0;
  bool interactable = true;
  std::vector<engine::Ref<engine::Toggle>> toggles;
  /// Raised with the chosen index when the player picks a toggle or SetValue runs.
  engine::UiEvent<int> OnValueChanged;

  void Awake() override;

  bool Interactable() const { return interactable; }
  /// Stores the flag and sets every toggle's interactable state to it.
  void SetInteractable(bool value);
  int MaxAllowed() const { return _maxAllowed; }
  /// -1 allows every toggle; refreshes the display (which overrides SetInteractable).
  void SetMaxAllowed(int value);

  /// Chooses the index with notification: OnValueChanged is raised once.
  void SetValue(int index);
  /// Chooses the index without raising anything; the toggles hear "ChangedNoNotify".
  void SetValueWithoutNotify(int index);
  void UpdateUI();
  /// Toggle listener.
  void OnToggle(bool value);

 private:
  int _maxAllowed = -1;
};
