#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"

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
  engine::Text* nameText = nullptr;
  engine::GameObject* creatorLabel = nullptr;
  engine::Button* reportButton = nullptr;
  engine::Button* blockButton = nullptr;
  engine::Text* blockLabel = nullptr;
  engine::Button* kickButton = nullptr;
  /// None for a blocked player who is not in the room.
  std::shared_ptr<engine::net::RoomPlayer> Player;
  std::optional<std::string> Id;
  std::string DisplayName;
  PlayersPanel* panel = nullptr;

  engine::Button* ReportButton() const { return reportButton; }
  engine::Button* BlockButton() const { return blockButton; }
  engine::Button* KickButton() const { return kickButton; }

  void Initialize(PlayersPanel* owner);
  void Show(std::shared_ptr<engine::net::RoomPlayer> player, std::optional<std::string> id, std::string displayName,
            bool self, bool creator, bool blocked);
  void RefreshBlock();
  void RefreshKick();
};

}  // namespace Moderation
