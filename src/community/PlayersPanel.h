#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/net/NetworkCallbacksBehaviour.h"

namespace engine {
class GameObject;
class RectTransform;
class Selectable;
}  // namespace engine

namespace Moderation {

class PlayerRow;
class ReportDialog;

/// The pause menu's list of the room's players with report, block and vote-kick buttons,
/// followed by blocked players who are not in the room so that they can be unblocked.
class PlayersPanel : public engine::net::NetworkCallbacksBehaviour {
 public:
  /// Report, block and kick.
  static constexpr int Columns = 3;
  using Line = std::array<engine::Ref<engine::Selectable>, Columns>;

  engine::Ref<engine::GameObject> window;
  engine::Ref<PlayerRow> rowTemplate;
  engine::Ref<engine::RectTransform> rowsParent;
  engine::Ref<ReportDialog> dialog;
  engine::Ref<engine::RectTransform> pauseWindow;
  /// The pause window's anchored x while online.
  float pauseWindowX = -330;
  std::vector<engine::Ref<engine::Selectable>> pauseButtons;
  engine::LocalizedPhrase blockString;
  engine::LocalizedPhrase unblockString;
  std::string BlockText;
  std::string UnblockText;
  std::vector<engine::Ref<PlayerRow>> rows;
  std::set<std::string> listed;
  /// The navigation grid of the shown rows.
  std::vector<Line> lines;
  float nextKickRefresh = 0;
  int32_t shownVoteVersion = -1;
  bool shownCanBlock = true;
  float pauseWindowHomeX = 0;
  bool initialized = false;

  /// In a room and not in offline mode.
  static bool Online();
  void Refresh();
  /// The row at the index, made from the template when it is the next one; null without a template.
  PlayerRow* Row(int index);
  void RefreshKicks();
  /// Links the first `count` rows' buttons with each other and with the pause buttons.
  void Link(int count);
  void OpenReport(PlayerRow* row);
  void ToggleBlock(PlayerRow* row);
  void VoteToKick(PlayerRow* row);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPlayerEnteredRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnPlayerLeftRoom(const std::shared_ptr<engine::net::RoomPlayer>& player) override;
  void OnPlayerPropertiesUpdate(const std::shared_ptr<engine::net::RoomPlayer>& player,
                                const engine::net::NetworkPropertyTable& changed) override;

 private:
  void ShowPlayer(int index, const std::shared_ptr<engine::net::RoomPlayer>& player, bool self);
  template <class F>
  void ForShownRows(F&& action);

  /// Nicknames as last listed, by actor: the client's updates do not say when a name changed.
  std::map<int, std::string> listedNicknames;
};

}  // namespace Moderation
