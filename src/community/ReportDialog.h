/*
 * Holds the state of a dialog about one player of the current room, with a button for each
 * reporting reason, one for blocking and one to go back. Target, button list and flags are public
 * members shared by all its methods, and overridden callbacks let it react when a player leaves or
 * the room is left.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/ReportReasons.h"
#include "engine/core/Ref.h"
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
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Button> messageButton;
  engine::Ref<engine::Button> spamButton;
  engine::Ref<engine::Button> nicknameButton;
  engine::Ref<engine::Button> roomButton;
  engine::Ref<engine::Button> blockButton;
  engine::Ref<engine::Button> backButton;
  /// Hidden while the dialog is open.
  engine::Ref<engine::GameObject> hideWhileOpen;
  engine::LocalizedPhrase messageString;
  engine::LocalizedPhrase spamString;
  engine::LocalizedPhrase nicknameString;
  engine::LocalizedPhrase roomString;
  engine::LocalizedPhrase reportedString;
  engine::LocalizedPhrase blockString;
  engine::LocalizedPhrase unblockString;
  /// The shown buttons, in navigation order.
  std::vector<engine::Ref<engine::Button>> shown;
  // Shared ownership keeps this object alive while the dialog refers to it, even after other
  // owners let go.
  std::shared_ptr<engine::net::RoomPlayer> player;
  bool initialized = false;
  bool hidSomething = false;
  bool shownCanBlock = true;

  void Show(std::shared_ptr<engine::net::RoomPlayer> target);
  void Refresh();
  // Takes a counter, not a reason: CounterOf maps both OffensiveMessage and ChatSpam to Chat, so
  // those two buttons share one counter.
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
