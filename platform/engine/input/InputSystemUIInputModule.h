#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::input {

class InputAction;
class InputActionAsset;
struct CallbackContext;

/// The event system's input module: which actions point, click, move the selection, submit
/// and cancel. Giving it an asset takes those actions from the asset's "UI" map by their usual
/// names. While enabled it keeps the actions it uses switched on, and a submit or cancel press
/// reaches the event system's selected object in the module's next update.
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
  void Update() override;

 private:
  void EnableActions();
  /// Follows the submit and cancel actions it is given.
  void Listen();
  void Unlisten();
  void OnSubmitPressed(const CallbackContext&) { submitPressed_ = true; }
  void OnCancelPressed(const CallbackContext&) { cancelPressed_ = true; }

  InputActionAsset* asset_ = nullptr;
  InputAction* listenedSubmit_ = nullptr;
  InputAction* listenedCancel_ = nullptr;
  bool submitPressed_ = false;
  bool cancelPressed_ = false;
};

}  // namespace engine::input
