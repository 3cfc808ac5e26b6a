#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public MonoBehaviour {
 public:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  /// Turns every other toggle off (with notification when `notify`).
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  /// Without switch-off: turns the first toggle on when none is, and leaves only the first of several on.
  void EnsureValidState();

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
