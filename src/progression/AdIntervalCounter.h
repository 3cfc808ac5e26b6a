#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"

namespace AdWrappers {

/// Decides when an interstitial is due: each counted event counts towards an interval that
/// shrinks with the time since the last ad; counters sharing a name share count and cool-down.
class AdIntervalCounter : public engine::MonoBehaviour {
 public:
  static constexpr double SkipStepSeconds = 150;
  static constexpr double NeverShown = -1000;

  std::string Name;
  int interval = 2;
  bool randomStart = true;
  float minInterval = 0;
  /// Scene data connects it to presenting the interstitial.
  engine::Event<> OnAd;

  void Count();
  /// Every interstitial impression.
  static void NotifyAdShown();

  /// The count needed now.
  int DynamicInterval() const;
  int count() const { return _count; }

 private:
  bool IsNewPlayer() const;
  bool CoolingDown() const;
  void RequestAd();
  std::string Key() const { return "adInter_" + Name; }

  int _count = 0;
  double _lastOwnAdTime = NeverShown;
};

}  // namespace AdWrappers
