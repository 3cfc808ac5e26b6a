#pragma once

#include "engine/core/MonoBehaviour.h"

namespace GameInput {

/// Makes Submit act as a finger held on the element: down on press, up (and a click) on release.
class SubmitAsTouch : public engine::MonoBehaviour {
 public:
  bool IsPressed() const { return pressed; }
  void Press();
  /// With `click`, the release is a tap's end.
  void Release(bool click);
  void OnDisable() override { Release(false); }

 private:
  bool pressed = false;
};

}  // namespace GameInput
