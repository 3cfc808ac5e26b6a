/*
 * Presents the chrome tuner's flag as a two-step choice: index 1 is t set, index 0 is t clear.
 * SnapshotIndex answers from the state saved in Take, HeldIndex from the tuner's present state.
 */
#pragma once

#include "tuning/ChromeTuner.h"
#include "tuning/StepUIElement.h"

/// The chrome trim panel: 0 shows chrome, 1 the plain material.
class AntichromeUIElement : public TuningShop::StepUIElement {
 public:
  std::string Type() const override { return "ChromeTuner"; }

 protected:
  bool Take(ITuner* tuner) override;
  ITuner* Current() const override { return _currentTuner.get(); }
  int SnapshotIndex() const override { return _wasChrome.t ? 1 : 0; }
  // Needs a tuner already accepted by Take, since the reference is used without a check; Hold
  // needs the same.
  int HeldIndex() override { return _currentTuner->holder().t ? 1 : 0; }
  int Count() const override { return 2; }
  void Hold(int index) override { _currentTuner->holder().t = index != 0; }
  int ChangedPrice() const override { return 300; }
  void Caption() override { WriteCaption(text.GetLocalizedString()); }
  bool CaptionFollowsChanges() const override { return false; }

 private:
  engine::Ref<ChromeTuner> _currentTuner;
  ChromeTuner::ChromeHolder _wasChrome;
};
