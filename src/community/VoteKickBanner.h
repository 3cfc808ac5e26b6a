#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Moderation {

/// The banner of a running vote-kick: who is voted on, the time left, the counts and the buttons.
class VoteKickBanner : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> status;
  engine::Ref<engine::GameObject> buttons;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> noButton;
  /// {0}: the target's name.
  engine::LocalizedPhrase titleString;
  engine::LocalizedPhrase targetTitleString;
  engine::LocalizedPhrase yesString;
  engine::LocalizedPhrase noString;
  int32_t shownVersion = -1;
  int32_t shownSeconds = -1;
  std::optional<std::string> yesText;
  std::optional<std::string> noText;

  void Start() override;
  void Update() override;
};

}  // namespace Moderation
