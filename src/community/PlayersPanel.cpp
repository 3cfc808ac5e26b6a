/*
 * Lists the room's players and the absent blocked ones in reusable rows and joins their buttons
 * with the pause menu for directional navigation. Enabling the panel online reads the button
 * texts, subscribes to block list changes and runs Refresh, which fills the rows, hides the
 * surplus ones and ends with Link. Room callbacks run Refresh again, whereas Update just
 * re-evaluates which block and kick buttons can be pressed. Clicks come back from the rows to
 * OpenReport, ToggleBlock and VoteToKick.
 */
#include "community/PlayersPanel.h"

#include "community/BlockList.h"
#include "community/OwnRoom.h"
#include "community/PlayerId.h"
#include "community/PlayerRow.h"
#include "community/ReportDialog.h"
#include "community/UserText.h"
#include "community/VoteKick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace net = engine::net;
using Censorship::UserText;
using engine::Selectable;

namespace Moderation {

namespace {

// A hidden button gives an empty cell and drops out of navigation; one that is visible but not
// interactable keeps its cell.
Selectable* Cell(engine::Button* button) { return button && button->gameObject()->activeSelf() ? button : nullptr; }

// Columns outside the line give null, which lets Nearest probe past both edges.
Selectable* At(const PlayersPanel::Line& line, int column) {
  return column >= 0 && column < PlayersPanel::Columns ? line[column].get() : nullptr;
}

// The cell nearest to the column, looking left before right at equal distance.
Selectable* Nearest(const PlayersPanel::Line& line, int column) {
  // From column 1 the order is 1, 0, 2. From column 2 it is 2, 1, 0, the probes at 3 and 4 giving
  // null. Distances up to Columns - 1 reach the whole line from any column.
  for (int d = 0; d < PlayersPanel::Columns; ++d) {
    if (auto* left = At(line, column - d)) return left;
    if (auto* right = At(line, column + d)) return right;
  }
  return nullptr;
}

// Skips empty cells in the direction of step (-1 or 1) and returns null when the edge is reached;
// the starting column itself is not considered.
Selectable* Beside(const PlayersPanel::Line& line, int column, int step) {
  for (int c = column + step; c >= 0 && c < PlayersPanel::Columns; c += step)
    if (line[c]) return line[c].get();
  return nullptr;
}

}  // namespace

bool PlayersPanel::Online() { return net::NetworkClient::InRoom() && !net::NetworkClient::OfflineMode(); }

void PlayersPanel::OnEnable() {
  NetworkCallbacksBehaviour::OnEnable();
  if (!initialized) {
    initialized = true;
    if (rowTemplate) rowTemplate->gameObject()->SetActive(false);
    // The home position is read once, before the first move below; read on a later enabling, it
    // could already be the online position.
    if (pauseWindow) pauseWindowHomeX = pauseWindow->anchoredPosition().x;
  }
  const bool online = Online();
  if (window) window->SetActive(online);
  if (pauseWindow) {
    auto at = pauseWindow->anchoredPosition();
    at.x = online ? pauseWindowX : pauseWindowHomeX;
    pauseWindow->SetAnchoredPosition(at);
  }
  if (!online) return;
  // The rows take these texts from the panel while they are filled, so they must be set before
  // Refresh.
  BlockText = blockString.GetLocalizedString();
  UnblockText = unblockString.GetLocalizedString();
  BlockList::Changed.Add(this, &PlayersPanel::Refresh);
  Refresh();
}

void PlayersPanel::OnDisable() {
  NetworkCallbacksBehaviour::OnDisable();
  BlockList::Changed.Remove(this, &PlayersPanel::Refresh);
  if (dialog) dialog->Close();
}

void PlayersPanel::Refresh() {
  if (!window || !window->activeSelf() || !Online() || !rowTemplate) return;
  // The ids of present players are collected anew by ShowPlayer, so the block list loop below can
  // skip a blocked player who already has a row.
  listed.clear();
  listedNicknames.clear();
  int used = 0;
  ShowPlayer(used++, net::NetworkClient::LocalPlayer(), true);
  for (const auto& other : net::NetworkClient::PlayerListOthers()) ShowPlayer(used++, other, false);
  for (const auto& entry : BlockList::Entries()) {
    if (listed.contains(entry.id)) continue;
    if (PlayerRow* row = Row(used++))
      row->Show(nullptr, entry.id, UserText::ForDisplay(entry.name, UserText::MaxNicknameLength), false, false, true);
  }
  // Rows are kept for reuse, not destroyed: after a refresh from five entries down to three, rows
  // 3 and 4 are hidden.
  for (size_t i = static_cast<size_t>(used); i < rows.size(); ++i)
    if (rows[i]) rows[i]->gameObject()->SetActive(false);
  Link(used);
}

void PlayersPanel::ShowPlayer(int index, const std::shared_ptr<net::RoomPlayer>& player, bool self) {
  auto id = PlayerId::Of(player.get());
  if (id) listed.insert(*id);
  // The raw nickname is stored, not the display form, because OnPlayerPropertiesUpdate compares it
  // with the raw one.
  listedNicknames[player->ActorNumber()] = player->Nickname();
  const bool blocked = BlockList::IsBlocked(id);
  if (PlayerRow* row = Row(index))
    row->Show(player, id, UserText::ForDisplay(player->Nickname(), UserText::MaxNicknameLength), self,
                   OwnRoom::IsCreator(player.get()), blocked);
}

PlayerRow* PlayersPanel::Row(int index) {
  if (!rowTemplate) return nullptr;
  // The list grows by one row at a time: index 3 with three rows makes a fourth, while a larger
  // index yields null.
  if (index == static_cast<int>(rows.size())) {
    engine::Transform* parent = rowsParent ? rowsParent->transform() : nullptr;
    engine::GameObject* made = engine::Instantiate(*rowTemplate->gameObject(), engine::Vector3::zero(),
                                                   engine::Quaternion::identity(), parent);
    PlayerRow* row = made ? made->GetComponent<PlayerRow>() : nullptr;
    if (!row) return nullptr;
    // Runs once per row, when it is made; a second call would add the click handlers again and one
    // click would act twice.
    row->Initialize(this);
    rows.push_back(row);
  }
  if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
  PlayerRow* row = rows[index].get();
  if (!row) return nullptr;
  row->gameObject()->SetActive(true);
  return row;
}

template <class F>
void PlayersPanel::ForShownRows(F&& action) {
  for (const engine::Ref<PlayerRow>& row : rows)
    if (row && row->gameObject()->activeSelf()) action(*row);
}

void PlayersPanel::Update() {
  // Comparing with the last seen value avoids touching the rows in frames where nothing changed.
  if (BlockList::CanChange() != shownCanBlock) {
    shownCanBlock = BlockList::CanChange();
    ForShownRows([](PlayerRow& row) { row.RefreshBlock(); });
  }
  // While there is no VoteKick instance, -1 stands in for its version, so its appearance normally
  // shows up as a version change too.
  const int32_t version = VoteKick::Instance ? VoteKick::Instance->Version : -1;
  if (engine::Time::unscaledTime() >= nextKickRefresh || version != shownVoteVersion) RefreshKicks();
}

void PlayersPanel::RefreshKicks() {
  // Any refresh, whatever caused it, puts the next timed one a second later.
  nextKickRefresh = engine::Time::unscaledTime() + 1;
  shownVoteVersion = VoteKick::Instance ? VoteKick::Instance->Version : -1;
  ForShownRows([](PlayerRow& row) { row.RefreshKick(); });
}

void PlayersPanel::Link(int count) {
  // The first visible pause button is where moving left from the leftmost button of a line leads.
  Selectable* fallback = nullptr;
  for (const engine::Ref<Selectable>& button : pauseButtons)
    if (button && button->gameObject()->activeInHierarchy()) {
      fallback = button.get();
      break;
    }
  lines.clear();
  for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i) {
    if (!rows[i]) continue;
    const PlayerRow& row = *rows[i];
    // The cells must stay in the order report, block, kick, so that up and down keep to the same
    // kind of button. A row with no visible button, such as the local player's, gets no line and
    // is stepped over.
    Line line{Cell(row.reportButton.get()), Cell(row.blockButton.get()), Cell(row.kickButton.get())};
    if (line[0] || line[1] || line[2]) lines.push_back(line);
  }
  const int last = static_cast<int>(lines.size()) - 1;
  for (int r = 0; r <= last; ++r) {
    for (int c = 0; c < Columns; ++c) {
      Selectable* button = lines[r][c].get();
      if (!button) continue;
      engine::Navigation navigation = button->navigation();
      navigation.mode = engine::Navigation::Mode::Explicit;
      Selectable* left = Beside(lines[r], c, -1);
      // With report hidden and block and kick visible, left from kick goes to block and left from
      // block goes to the pause button.
      navigation.selectOnLeft = left ? left : fallback;
      navigation.selectOnRight = Beside(lines[r], c, 1);
      navigation.selectOnUp = r > 0 ? Nearest(lines[r - 1], c) : nullptr;
      navigation.selectOnDown = r < last ? Nearest(lines[r + 1], c) : nullptr;
      button->SetNavigation(navigation);
    }
  }
  for (const engine::Ref<Selectable>& button : pauseButtons) {
    if (!button) continue;
    engine::Navigation navigation = button->navigation();
    // Only the right link is replaced, leaving the pause buttons' other directions as they were.
    // It leads to the first line's leftmost visible button, or nowhere when there are no lines.
    navigation.selectOnRight = lines.empty() ? nullptr : Nearest(lines[0], 0);
    button->SetNavigation(navigation);
  }
}

void PlayersPanel::OpenReport(PlayerRow* row) {
  if (row && row->Player && dialog) dialog->Show(row->Player);
}

void PlayersPanel::ToggleBlock(PlayerRow* row) {
  if (!row || !row->Id) return;
  // The rows are not updated here; the panel listens to BlockList::Changed for that.
  if (BlockList::IsBlocked(*row->Id))
    BlockList::Unblock(*row->Id);
  else
    BlockList::Block(*row->Id, row->DisplayName);
}

void PlayersPanel::VoteToKick(PlayerRow* row) {
  if (row && row->Player && VoteKick::Instance) VoteKick::Instance->StartVote(row->Player.get());
  RefreshKicks();
}

void PlayersPanel::OnPlayerEnteredRoom(const std::shared_ptr<net::RoomPlayer>&) { Refresh(); }

void PlayersPanel::OnPlayerLeftRoom(const std::shared_ptr<net::RoomPlayer>&) { Refresh(); }

void PlayersPanel::OnPlayerPropertiesUpdate(const std::shared_ptr<net::RoomPlayer>& player,
                                            const net::NetworkPropertyTable& changed) {
  if (!player) return;
  auto shown = listedNicknames.find(player->ActorNumber());
  // An actor who is not listed yet counts as renamed, so any property update for that actor
  // rebuilds the list. For listed actors, changes to other properties are passed over.
  const bool renamed = shown == listedNicknames.end() || shown->second != player->Nickname();
  if (changed.Contains(PlayerId::PropertyKey) || renamed) Refresh();
}

}  // namespace Moderation
