#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/localization/LocalizedPhrase.h"

/// A tip shown in a popup with one "OK" button, on demand or once per installation.
class FirstTimeTip : public engine::MonoBehaviour {
 public:
  /// Plain preference present once any tip was shown through ShowTipFirstTime.
  static constexpr const char* ShownKey = "FirstTimeTip";

  engine::LocalizedPhrase tip;

  void ShowTip();
  /// Shows the tip unless some tip was already shown this way: the key is shared by all tips.
  void ShowTipFirstTime();
};
