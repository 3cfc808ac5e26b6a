#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A component that can be enabled and disabled.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  /// Enabling an awake behaviour on an active object runs OnEnable at once; disabling runs OnDisable.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

 protected:
  Behaviour() = default;
  /// Called by SetEnabled after the flag changed while the object is active.
  virtual void EnabledChanged(bool /*enabled*/) {}

 private:
  bool enabled_ = true;
};

}  // namespace engine
