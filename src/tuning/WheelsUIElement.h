/*
 * Supplies the stepping panel's hooks for rims: the snapshot gives the starting index, while the
 * live tuner gives the held index and the count.
 */
#pragma once

#include "engine/core/Format.h"
#include "tuning/StepUIElement.h"
#include "tuning/WheelsITuner.h"

/// The rim panel.
class WheelsUIElement : public TuningShop::StepUIElement {
 public:
  std::string Type() const override { return "WheelsITuner"; }

 protected:
  bool Take(ITuner* tuner) override;
  ITuner* Current() const override { return _currentTuner.get(); }
  int SnapshotIndex() const override { return _wasWheel.d; }
  // Needs a tuner accepted by Take first; Count, in contrast, answers 0 without one.
  int HeldIndex() override { return _currentTuner->holder().d; }
  int Count() const override { return _currentTuner ? _currentTuner->WheelsCount() : 0; }
  void Hold(int index) override { _currentTuner->Hold(index); }
  int ChangedPrice() const override { return 5000; }
  void Caption() override { WriteCaption(engine::Format("{0}: {1}", text.GetLocalizedString(), _currentIndex)); }

 private:
  engine::Ref<WheelsITuner> _currentTuner;
  WheelsITuner::WheelHolder _wasWheel;
};
