#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"

namespace engine {
class InputField;
class RectTransform;
class Text;
class GameObject;
}  // namespace engine

namespace Moderation {

/// The chat panel: the log, the input and the mute state of a chat penalty.
class ChatUI : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> allText;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::InputField> input;
  engine::Ref<engine::GameObject> inputs;
  engine::LocalizedPhrase StartText;
  /// {0}: when the penalty ends.
  engine::LocalizedPhrase ChatOffText;
  engine::Ref<engine::Text> placeholder;
  /// The placeholder's own text while it shows the mute notice.
  std::optional<std::string> placeholderText;
  /// Unix seconds; 0 when not muted.
  int64_t mutedUntil = 0;

  void Start() override;
  void Update() override;
  void Send();
  void ChangeChatState();
  void RefreshMute();
};

}  // namespace Moderation
