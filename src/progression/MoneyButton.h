#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/localization/LocalizedPhrase.h"

namespace AdWrappers {

/// The menu's offer to watch an ad for money: a confirmation popup, then the rewarded ad.
class MoneyButton : public engine::MonoBehaviour {
 public:
  engine::LocalizedPhrase watchAdTitle, watchAd, yes, no;

  void Show();
};

}  // namespace AdWrappers
