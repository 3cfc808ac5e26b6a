#pragma once

#include <string>

class ITuner;

namespace TuningShop {

class UIController;

/// A garage panel that edits one tuner of the shown car and reports its own price.
class TunerUIElement {
 public:
  virtual ~TunerUIElement() = default;
  /// Shows the panel and lets it edit the tuner (a tuner of another kind is refused).
  virtual void Select(UIController& uiController, ITuner* tuner) = 0;
  virtual void Deselect() = 0;
  /// The class name of the tuner kind edited.
  virtual std::string Type() const = 0;
  /// 0 while the tuner equals its snapshot copy.
  virtual int Price() = 0;
};

}  // namespace TuningShop
