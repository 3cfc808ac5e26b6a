/*
 * Fills one line of the players panel and passes its button clicks on to the panel that owns it.
 * Show stores the player and id that the panel's handlers read later, while RefreshBlock and
 * RefreshKick only recompute whether a button can be pressed, so the panel can call them between
 * full refreshes.
 */
#include "community/PlayerRow.h"

#include "community/BlockList.h"
#include "community/PlayersPanel.h"
#include "community/VoteKick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Moderation {

void PlayerRow::Initialize(PlayersPanel* owner) {
  panel = owner;
  if (nameText) nameText->SetRichText(false);
  using Action = void (*)(PlayersPanel&, PlayerRow*);
  // The handler reads the row's panel at click time and passes the row itself, so one binding
  // stays right when Show reuses the row for someone else.
  auto bind = [row = this](const engine::Ref<engine::Button>& button, Action action) {
    if (button) button->onClick.AddHandler([row, action] {
        if (row->panel) action(*row->panel, row);
      });
  };
  bind(reportButton, [](PlayersPanel& p, PlayerRow* r) { p.OpenReport(r); });
  bind(blockButton, [](PlayersPanel& p, PlayerRow* r) { p.ToggleBlock(r); });
  bind(kickButton, [](PlayersPanel& p, PlayerRow* r) { p.VoteToKick(r); });
}

void PlayerRow::Show(std::shared_ptr<engine::net::RoomPlayer> player, std::optional<std::string> id,
                     std::string displayName, bool self, bool creator, bool blocked) {
  Player = std::move(player);
  Id = std::move(id);
  DisplayName = std::move(displayName);
  if (nameText) {
    nameText->SetText(DisplayName);
    nameText->SetColor(self ? engine::Color(1, 0.85f, 0.3f, 1) : engine::Color::white());
  }
  if (creatorLabel) creatorLabel->SetActive(creator);
  // A blocked player who is not in the room has no Player and keeps just the block button; the
  // local player's row shows none of the three.
  const bool other = !self && Player;
  if (reportButton) {
    reportButton->gameObject()->SetActive(other);
    reportButton->SetInteractable(Id.has_value());
  }
  if (kickButton) kickButton->gameObject()->SetActive(other);
  if (blockButton) blockButton->gameObject()->SetActive(!self);
  if (blockLabel && panel) blockLabel->SetText(blocked ? panel->UnblockText : panel->BlockText);
  RefreshBlock();
  RefreshKick();
}

void PlayerRow::RefreshBlock() {
  if (blockButton) blockButton->SetInteractable(Id.has_value() && BlockList::CanChange());
}

void PlayerRow::RefreshKick() {
  if (kickButton)
    kickButton->SetInteractable(Player && VoteKick::Instance && VoteKick::Instance->CanStart(Player.get()));
}

}  // namespace Moderation
