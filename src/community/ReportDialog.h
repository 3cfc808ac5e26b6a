#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/ReportReasons.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/net/NetworkCallbacksBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Moderation {

/// The four report reasons for one player, and blocking them.
class ReportDialog : public engine::net::NetworkCallbacksBehaviour {
 public:
  engine::Text* nameText = nullptr;
  engine::Button* messageButton = nullptr;
  engine::Button* spamButton = nullptr;
  engine::Button* nicknameButton = nullptr;
  engine::Button* roomButton = nullptr;
  engine::Button* blockButton = nullptr;
  engine::Button* backButton = nullptr;
  /// Hidden while the dialog is open.
  engine::GameObject* hideWhileOpen = nullptr;
  engine::LocalizedPhrase messageString;
  engine::LocalizedPhrase spamString;
  engine::LocalizedPhrase nicknameString;
  engine::LocalizedPhrase roomString;
  engine::LocalizedPhrase reportedString;
  engine::LocalizedPhrase blockString;
  engine::LocalizedPhrase unblockString;
  /// The shown buttons, in navigation order.
  std::vector<engine::Button*> shown;
  std::shared_ptr<engine::net::RoomPlayer> player;
  bool initialized = false;
  bool hidSomething = false;
  bool shownCanBlock = true;

  void Show(std::shared_ptr<engine::net::RoomPlayer> target);
  void Refresh();
  void Setup(engine::Button* button, bool available, ReportCounter counter, const engine::LocalizedPhrase& label,
             const std::optional<std::string>& id);
  void Report(ReportReason reason);
  void ToggleBlock();
  void Close();
  void Link();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPlayerLeftRoom(const std::shared_ptr<engine::net::RoomPlayer>& left) override;
  void OnLeftRoom() override;
};

}  // namespace Moderation
