#pragma once

#include <any>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "tuning/TunerUIElement.h"
#include "tuning/UIController.h"

namespace TuningShop {

/// What every garage panel does alike: remembers the shop that selected it, reports its price
/// after each change and writes its caption.
class ShopElement : public engine::MonoBehaviour, public TunerUIElement {
 public:
  UIController* uiController() const { return _uiController.get(); }

 protected:
  /// Makes the panel's object active and remembers the shop.
  void Open(UIController& uiController);
  /// The tuner's snapshot copy from the shop's price table, else its holder now.
  template <class Holder>
  Holder Snapshot(ITuner& tuner) const {
    std::any held = _uiController ? _uiController->priceManager.GetHolder(&tuner) : std::any();
    if (const Holder* copy = std::any_cast<Holder>(&held)) return *copy;
    held = tuner.GetHolder();
    const Holder* live = std::any_cast<Holder>(&held);
    return live ? *live : Holder{};
  }
  /// Passes the panel's price for the tuner to the shop and refreshes its display.
  void ReportPrice(ITuner* tuner);
  void WriteCaption(const std::string& caption);
  /// The log line of a tuner of another kind.
  static void Refuse(const std::string& kind);

  engine::Ref<UIController> _uiController;
};

}  // namespace TuningShop
