/*
 * Connects the stepping panel to a TireTuner, comparing the held tyre with the snapshot taken on
 * selection.
 */
#pragma once

#include "engine/core/Format.h"
#include "tuning/StepUIElement.h"
#include "tuning/TireTuner.h"

/// The tyre panel.
class TiresUIElement : public TuningShop::StepUIElement {
 public:
  std::string Type() const override { return "TireTuner"; }

 protected:
  bool Take(ITuner* tuner) override;
  ITuner* Current() const override { return _currentTuner.get(); }
  int SnapshotIndex() const override { return _wasTire.t; }
  // Needs a tuner, as Hold does; StepUIElement tests Current() before calling either.
  int HeldIndex() override { return _currentTuner->holder().t; }
  int Count() const override { return _currentTuner ? _currentTuner->TiresCount() : 0; }
  void Hold(int index) override { _currentTuner->Hold(index); }
  // Flat for any change: from snapshot 4 to 6 costs 500, and back to 4 costs 0 through Price().
  int ChangedPrice() const override { return 500; }
  void Caption() override { WriteCaption(engine::Format("{0}: {1}", text.GetLocalizedString(), _currentIndex)); }

 private:
  engine::Ref<TireTuner> _currentTuner;
  TireTuner::TireHolder _wasTire;
};
