#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
namespace net {
class RoomPlayer;
}
}  // namespace engine

namespace Moderation {

class PlayersPanel;

/// One line of the players panel: a room player, or a blocked player who is not in the room.
class PlayerRow : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::GameObject> creatorLabel;
  engine::Ref<engine::Button> reportButton;
  engine::Ref<engine::Button> blockButton;
  engine::Ref<engine::Text> blockLabel;
  engine::Ref<engine::Button> kickButton;
  /// None for a blocked player who is not in the room.
  std::shared_ptr<engine::net::RoomPlayer> Player;
  std::optional<std::string> Id;
  std::string DisplayName;
  engine::Ref<PlayersPanel> panel;

  engine::Button* ReportButton() const { return reportButton.get(); }
  engine::Button* BlockButton() const { return blockButton.get(); }
  engine::Button* KickButton() const { return kickButton.get(); }

  void Initialize(PlayersPanel* owner);
  void Show(std::shared_ptr<engine::net::RoomPlayer> player, std::optional<std::string> id, std::string displayName,
            bool self, bool creator, bool blocked);
  void RefreshBlock();
  void RefreshKick();
};

}  // namespace Moderation
