#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/services/AdImpressionData.h"

namespace engine::services {

/// One placement's ad component of the ads SDK stand-in. Present plays `outcome`: shown and the
/// impression at once, then after `watchSeconds` of real time the reward (rewarded only) and closed;
/// or a load or show failure. Every presentation is counted.
class AdSource : public MonoBehaviour {
 public:
  AdOutcome outcome;

  Event<> shown;
  Event<> closed;
  Event<> clicked;
  Event<const AdImpressionData&> impression;
  Event<const std::string&> failedToLoad;
  Event<const std::string&> failedToShow;

  void Present();
  int presentCount() const { return presents_; }
  bool isShowing() const { return showing_; }
  /// Ends a showing ad now (the player closes it), without waiting for the rest of its time.
  void CloseNow();

  void Update() override;

 protected:
  virtual void Reward() {}

 private:
  void Finish(bool rewardDue);

  int presents_ = 0;
  bool showing_ = false;
  double endsAt_ = 0;
  // The SDK's record of this showing; the same object is handed to every listener.
  AdImpressionData record_;
};

}  // namespace engine::services
