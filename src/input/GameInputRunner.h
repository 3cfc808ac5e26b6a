#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

namespace GameInput {

/// The kept object's per-frame input work: text entry as an input mode, dead owners pruned,
/// the current mode applied again.
class GameInputRunner : public engine::MonoBehaviour {
 public:
  static GameInputRunner* instance();
  /// Creates the kept runner unless a live one exists.
  static void Ensure();

  void Awake() override;
  /// Input modes, then the UI navigation's first pass.
  void Update() override;
  /// The UI navigation's late pass (focus, highlight).
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void UpdateTextEntry();

  engine::Ref<engine::GameObject> lastSelected;
  engine::Ref<engine::InputField> selectedField;
  bool typingPushed = false;
};

}  // namespace GameInput
