#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// Writes the credits line into the label on its own object.
class LN_UI_CreditsText : public engine::MonoBehaviour {
 public:
  std::string creditsText = "Moonlane. Design, code and art by the Moonlane team.";
  engine::Ref<engine::Text> text;

  void OnEnable() override {
    text = GetComponent<engine::Text>();
    if (text) text->SetText(creditsText);
  }
};
