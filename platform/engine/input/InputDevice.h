#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputControl.h"
#include "engine/math/Vector2.h"

namespace engine::input {

/// A device the input system knows. Tests and the program set its controls; the input update at
/// the start of each frame turns the changes into action notices.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  /// The layout a binding path names: "<Keyboard>/w" binds the control "w" of a "Keyboard".
  const std::string& layout() const { return layout_; }
  /// Sensors start switched off and report nothing until enabled.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  /// The control at the path below the device, or null.
  InputControl* TryGetChildControl(std::string_view path) const;
  const std::vector<std::unique_ptr<InputControl>>& allControls() const { return controls_; }

  /// Sets a button or an axis.
  void SetControl(std::string_view path, float value);
  /// Sets a two-axis control and its "/x" and "/y" axes.
  void SetControl(std::string_view path, Vector2 value);

 protected:
  explicit InputDevice(std::string layout) : layout_(std::move(layout)) {}
  void AddButton(std::string name);
  void AddAxis(std::string name);
  /// Adds the stick and its "/x" and "/y" axes.
  void AddTwoAxis(const std::string& name);

 private:
  std::string layout_;
  bool enabled_ = true;
  std::vector<std::unique_ptr<InputControl>> controls_;
};

}  // namespace engine::input
