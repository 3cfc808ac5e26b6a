/*
 * Offers the report reasons and the block switch for one chosen player. Show stores the target,
 * hides the object behind the dialog and fills the buttons through Refresh, which ends by linking
 * the visible ones for navigation. While enabled, the dialog refreshes when the block list or the
 * permission to change it changes. It closes after a report, on the back button, and when the
 * target or the local player leaves the room.
 */
#include "community/ReportDialog.h"

#include "community/BlockList.h"
#include "community/ChatManager.h"
#include "community/OwnRoom.h"
#include "community/PlayerId.h"
#include "community/SentReports.h"
#include "community/UserText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace net = engine::net;
using Censorship::UserText;

namespace Moderation {

namespace {

void SetLabel(engine::Button* button, std::string text) {
  // A button without a text below it is left as it is.
  if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->SetText(std::move(text));
}

}  // namespace

void ReportDialog::Show(std::shared_ptr<net::RoomPlayer> target) {
  // The handlers are added on the first Show only; adding them again would make one click report
  // or toggle several times. They read the current player when clicked, so they serve later
  // targets too.
  if (!initialized) {
    initialized = true;
    if (nameText) nameText->SetRichText(false);
    auto bind = [this](const engine::Ref<engine::Button>& button, auto action) {
      if (button) button->onClick.AddHandler([this, action] { action(*this); });
    };
    bind(messageButton, [](ReportDialog& d) { d.Report(ReportReason::OffensiveMessage); });
    bind(spamButton, [](ReportDialog& d) { d.Report(ReportReason::ChatSpam); });
    bind(nicknameButton, [](ReportDialog& d) { d.Report(ReportReason::OffensiveNickname); });
    bind(roomButton, [](ReportDialog& d) { d.Report(ReportReason::OffensiveRoomName); });
    bind(blockButton, [](ReportDialog& d) { d.ToggleBlock(); });
    bind(backButton, [](ReportDialog& d) { d.Close(); });
  }
  player = std::move(target);
  // The flag records that the dialog itself hid the object. One that was already inactive stays so
  // after Close, and a second Show while open does not lose the flag.
  if (hideWhileOpen && hideWhileOpen->activeSelf() && !hidSomething) {
    hideWhileOpen->SetActive(false);
    hidSomething = true;
  }
  gameObject()->SetActive(true);
  Refresh();
}

void ReportDialog::Refresh() {
  // Without a target there is nothing to fill in, for instance when a block list change arrives
  // after Close has cleared the player.
  if (!player) return;
  if (nameText) nameText->SetText(UserText::ForDisplay(player->Nickname(), UserText::MaxNicknameLength));
  const auto id = PlayerId::Of(player.get());
  const ChatManager* chat = ChatManager::Instance;
  // The message and spam buttons share the chat counter, so once either report is recorded as
  // sent, both show as reported.
  Setup(messageButton.get(), true, ReportCounter::Chat, messageString, id);
  Setup(spamButton.get(), chat && chat->HasWritten(player.get()), ReportCounter::Chat, spamString, id);
  Setup(nicknameButton.get(), true, ReportCounter::Nickname, nicknameString, id);
  Setup(roomButton.get(), OwnRoom::IsCreator(player.get()), ReportCounter::RoomName, roomString, id);
  shownCanBlock = BlockList::CanChange();
  if (blockButton) {
    blockButton->SetInteractable(shownCanBlock && id.has_value());
    SetLabel(blockButton.get(), (BlockList::IsBlocked(id) ? unblockString : blockString).GetLocalizedString());
  }
  // Must follow the button setup, because Link takes in just the buttons that are active by then.
  Link();
}

void ReportDialog::Setup(engine::Button* button, bool available, ReportCounter counter,
                         const engine::LocalizedPhrase& label, const std::optional<std::string>& id) {
  if (!button) return;
  button->gameObject()->SetActive(available);
  if (!available) return;
  const bool reported = id && SentReports::HasReported(*id, counter);
  // A target without a valid published id leaves the button visible but disabled, as does an
  // earlier report of the same kind.
  button->SetInteractable(id && !reported);
  std::string text = label.GetLocalizedString();
  if (reported) text += "\n<size=60%>" + reportedString.GetLocalizedString() + "</size>";
  SetLabel(button, std::move(text));
}

void ReportDialog::Report(ReportReason reason) {
  if (player && ChatManager::Instance) ChatManager::Instance->Report(player, reason);
  // Close comes last because it clears the player that the report needs.
  Close();
}

void ReportDialog::ToggleBlock() {
  // The id is read again at the click, since the player's property may have changed since the last
  // refresh.
  const auto id = player ? PlayerId::Of(player.get()) : std::nullopt;
  if (!id) return;
  if (BlockList::IsBlocked(*id))
    BlockList::Unblock(*id);
  else
    BlockList::Block(*id, UserText::ForDisplay(player->Nickname(), UserText::MaxNicknameLength));
}

void ReportDialog::Close() {
  player.reset();
  gameObject()->SetActive(false);
  // Close can also run with no dialog open, as on leaving a room; the flag then keeps it from
  // showing an object that something else has hidden.
  if (hidSomething && hideWhileOpen) hideWhileOpen->SetActive(true);
  hidSomething = false;
}

void ReportDialog::Link() {
  shown.clear();
  for (engine::Button* button : {messageButton.get(), spamButton.get(), nicknameButton.get(), roomButton.get(),
                                 blockButton.get(), backButton.get()})
    if (button && button->gameObject()->activeSelf()) shown.push_back(button);
  // The visible buttons form one column without wrap-around: with spam hidden, down from message
  // goes to nickname. Left and right are cleared, so these links do not lead out of the dialog.
  for (size_t i = 0; i < shown.size(); ++i) {
    engine::Navigation navigation = shown[i]->navigation();
    navigation.mode = engine::Navigation::Mode::Explicit;
    navigation.selectOnUp = i > 0 ? shown[i - 1].get() : nullptr;
    navigation.selectOnDown = i + 1 < shown.size() ? shown[i + 1].get() : nullptr;
    navigation.selectOnLeft = nullptr;
    navigation.selectOnRight = nullptr;
    shown[i]->SetNavigation(navigation);
  }
}

void ReportDialog::OnEnable() {
  NetworkCallbacksBehaviour::OnEnable();
  BlockList::Changed.Add(this, &ReportDialog::Refresh);
}

void ReportDialog::OnDisable() {
  NetworkCallbacksBehaviour::OnDisable();
  BlockList::Changed.Remove(this, &ReportDialog::Refresh);
}

void ReportDialog::Update() {
  // Refresh stores the new value in shownCanBlock, so one change causes one refresh while a target
  // is set.
  if (BlockList::CanChange() != shownCanBlock) Refresh();
}

void ReportDialog::OnPlayerLeftRoom(const std::shared_ptr<net::RoomPlayer>& left) {
  // Players are matched by actor number, so the object passed in need not be the one stored by
  // Show.
  if (player && left && left->ActorNumber() == player->ActorNumber()) Close();
}

void ReportDialog::OnLeftRoom() { Close(); }

}  // namespace Moderation
