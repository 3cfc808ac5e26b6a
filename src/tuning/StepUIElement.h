#pragma once

#include "engine/localization/LocalizedPhrase.h"
#include "tuning/ShopElement.h"

namespace TuningShop {

/// A panel that steps an index with previous and next buttons, stopping at both ends.
class StepUIElement : public ShopElement {
 public:
  engine::LocalizedPhrase text;

  void Select(UIController& uiController, ITuner* tuner) override;
  void Deselect() override;
  int Price() override;
  void NextItem();
  void PreviousItem();
  /// Holds the index on the tuner, shows it on the car and reports the price.
  void OnChanged(int index);
  int currentIndex() const { return _currentIndex; }

 protected:
  /// Takes the tuner when it is of the panel's kind and copies its snapshot; false otherwise.
  virtual bool Take(ITuner* tuner) = 0;
  virtual ITuner* Current() const = 0;
  virtual int SnapshotIndex() const = 0;
  virtual int HeldIndex() = 0;
  virtual int Count() const = 0;
  virtual void Hold(int index) = 0;
  virtual int ChangedPrice() const = 0;
  virtual void Caption() = 0;
  virtual bool CaptionFollowsChanges() const { return true; }

  int _currentIndex = 0;
};

}  // namespace TuningShop
