#pragma once

#include "engine/core/MonoBehaviour.h"

/// Keeps its object only online or only offline: checked once, when the object is created.
class DestroyOnlineState : public engine::MonoBehaviour {
 public:
  enum class OnlineState { Online = 0, Offline = 1 };
  enum class ActionMode { Destroy = 0, Disable = 1 };

  /// The state in which the object goes away.
  OnlineState state = OnlineState::Online;
  ActionMode mode = ActionMode::Destroy;

  void Awake() override;
};
