#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::input {

class InputAction;
class InputActionAsset;

/// The event system's input module: which actions point, click, move the selection, submit
/// and cancel. Giving it an asset takes those actions from the asset's "UI" map by their usual
/// names. While enabled it keeps the actions it uses switched on.
class InputSystemUIInputModule : public MonoBehaviour {
 public:
  InputActionAsset* actionsAsset() const { return asset_; }
  void SetActionsAsset(InputActionAsset* asset);

  InputAction* point = nullptr;
  InputAction* leftClick = nullptr;
  InputAction* scrollWheel = nullptr;
  /// Selection moves; null leaves moving to someone else.
  InputAction* move = nullptr;
  InputAction* submit = nullptr;
  InputAction* cancel = nullptr;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnableActions();

  InputActionAsset* asset_ = nullptr;
};

}  // namespace engine::input
