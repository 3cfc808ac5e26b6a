#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

/// A results label that counts up from 0 to the number it shows when told "GetNumber".
class LN_UICountAnimation : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> text;
  std::string originalText;
  std::string prefix;
  float originalValue = 0;
  float targetValue = 0;
  bool actNow = false;
  bool endedAnimation = false;

  void GetNumber();
  void Count() {}
  /// The label's number: white space, a sign before or after, a decimal point and thousands separators allowed.
  static std::optional<float> ParseNumber(std::string_view text);

  void Awake() override;
  void Update() override;
};
