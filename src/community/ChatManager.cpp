/*
 * Carries the room's chat over two remote calls, one for lines and one for reports. A typed line
 * is cleaned, rate-limited and sent; the log gets it when the call arrives, so local and remote
 * lines take the same path. That path escapes the text, charges it to the sender's allowance and
 * adds it to a bounded log that is redrawn as a whole. A report goes to the reported player alone,
 * whose client checks it against its own messages, nickname or room before counting it. Blocking
 * filters the drawing, not the log.
 */
#include "community/ChatManager.h"

#include <algorithm>

#include "community/BlockList.h"
#include "community/ChatUI.h"
#include "community/Nickname.h"
#include "community/OwnRoom.h"
#include "community/PenaltyNotice.h"
#include "community/PlayerId.h"
#include "community/ReceivedReports.h"
#include "community/SentReports.h"
#include "community/UserText.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RoomPlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace net = engine::net;
using Censorship::UserText;

namespace Moderation {

// Set in Awake, cleared by OnDestroy or a reset, so it is null between managers and users must
// check it.
ChatManager* ChatManager::Instance = nullptr;

namespace {

// A reset drops the world without OnDestroy, so the instance is forgotten here.
const bool registered = engine::OnReset([] { ChatManager::Instance = nullptr; });

// Does not escape `text`: player names must go through Name first, or their markup would act
// inside the colour tag.
std::string Colored(std::string_view color, std::string_view text) {
  return "<color=\"" + std::string(color) + "\">" + std::string(text) + "</color>";
}

}  // namespace

void ChatManager::Awake() {
  // A fresh id for each Awake, handed to ReceivedReports with every report this manager accepts.
  visitId = PlayerId::NewRandomId();
  Instance = this;
  if (net::NetworkClient::InRoom()) {
    PlayerId::Publish();
    Nickname::Reapply();
  }
  // The names must match the strings that Send and Report pass to Rpc.
  OnRpc("SendRPC", [this](const net::NetworkArgs& args, const net::NetworkMessageInfo& info) { OnSend(args, info); });
  OnRpc("ReportRPC",
        [this](const net::NetworkArgs& args, const net::NetworkMessageInfo& info) { OnReport(args, info); });
}

void ChatManager::OnEnable() {
  NetworkCallbacksBehaviour::OnEnable();
  // Changed is static and outlives this component, so OnDisable removes what is added here. A
  // block or unblock then redraws the log at once.
  BlockList::Changed.Add(this, &ChatManager::Redraw);
}

void ChatManager::OnDisable() {
  NetworkCallbacksBehaviour::OnDisable();
  BlockList::Changed.Remove(this, &ChatManager::Redraw);
}

void ChatManager::OnDestroy() {
  // A newer manager may already have taken the place in its own Awake; clearing only its own
  // pointer leaves that one reachable.
  if (Instance == this) Instance = nullptr;
}

// All refusals come before any state changes, so a rejected message neither restarts the interval
// nor counts as sent. After a line at 10.0 s the next is taken from 11.0 s on.
bool ChatManager::Send(std::string_view message) {
  std::string cleaned = UserText::Clean(message, MaxMessageLength);
  const float now = engine::Time::unscaledTime();
  if (cleaned.empty() || now < nextSendTime || ChatMuted()) return false;
  net::NetworkView* view = networkView();
  if (!view) return false;
  nextSendTime = now + MinSendInterval;
  // Kept as evidence: DidIt answers message and spam reports from this record.
  sent.Add(cleaned, now);
  view->Rpc("SendRPC", net::RpcTarget::All, {cleaned});
  return true;
}

void ChatManager::OnSend(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  // The arguments come from another client, so a missing text or sender drops the call instead of
  // being assumed.
  const auto* message = net::ArgAs<std::string>(args, 0);
  if (!message || !info.sender) return;
  std::string shown = ForChat(*message, MaxMessageLength);
  // The empty check runs first and short-circuits, so a line with nothing to show costs the sender
  // no allowance.
  if (shown.empty() || !TakeReceiveAllowance(info.sender->ActorNumber())) return;
  writers.insert(info.sender->ActorNumber());
  Add(PlayerId::Of(info.sender.get()), "- <b><uppercase>" + Name(*info.sender) + "</uppercase></b>: " + shown);
}

// Works as a token bucket that refills by one line per MinSendInterval up to kBurst. Three lines
// at 10.0 s take a new sender from 3 to 0; one at 10.5 s finds 0.5 and is refused; one at 11.0 s
// finds 1.0 and is shown.
bool ChatManager::TakeReceiveAllowance(int actor) {
  // Room for lines that the network bunched together, never for more than an honest sender sends.
  constexpr float kBurst = 3;
  const float now = engine::Time::unscaledTime();
  // try_emplace leaves an existing entry alone, so only a sender's first line starts with the full
  // burst.
  auto [it, fresh] = received_.try_emplace(actor, Allowance{kBurst, now});
  Allowance& a = it->second;
  if (!fresh) a.lines = std::min(kBurst, a.lines + (now - a.at) / MinSendInterval);
  // Moves on for refused lines too, since the elapsed time is already credited in `lines`;
  // otherwise it would be credited again next time.
  a.at = now;
  if (a.lines < 1) return false;
  a.lines -= 1;
  return true;
}

// Lines of blocked players count towards MaxLines as well, because they are stored and only left
// out when drawn.
void ChatManager::Add(std::optional<std::string> playerId, std::string message) {
  lines.push_back({std::move(playerId), std::move(message)});
  while (lines.size() > static_cast<size_t>(MaxLines)) lines.pop_front();
  Redraw();
}

void ChatManager::Receive(std::string message) { Add(std::nullopt, std::move(message)); }

std::string ChatManager::ForChat(std::string_view text, int maxLength) {
  // Escaping comes last, so `maxLength` applies to the text before escaping and no later step can
  // cut an escape in half.
  return UserText::EscapeRichText(UserText::ForDisplay(text, maxLength));
}

std::string ChatManager::Name(const net::RoomPlayer& player) {
  return ForChat(player.Nickname(), UserText::MaxNicknameLength);
}

bool ChatManager::HasWritten(const net::RoomPlayer* player) const {
  return player && writers.contains(player->ActorNumber());
}

bool ChatManager::ChatMuted() { return ReceivedReports::IsPenalized(ReportCounter::Chat); }

// Blocked lines are skipped, not removed, so unblocking brings back those still in the log. Lines
// without a player id are always kept. Each line is preceded by a break, so a log that is not
// empty starts with one.
std::string ChatManager::Log() const {
  std::string text;
  for (const auto& line : lines) {
    if (line.playerId && BlockList::IsBlocked(*line.playerId)) continue;
    text += '\n';
    text += line.text;
  }
  return text;
}

void ChatManager::Redraw() {
  // Without a panel the lines are still collected; ChatUI's Start registers itself and adds a
  // line, which draws them all.
  if (!chatUI || !chatUI->allText) return;
  chatUI->allText->SetText(Log());
  if (chatUI->content) {
    auto size = chatUI->content->sizeDelta();
    // Measured after SetText, because the height depends on the new text.
    size.y = chatUI->allText->preferredHeight();
    chatUI->content->SetSizeDelta(size);
  }
}

void ChatManager::OnPlayerEnteredRoom(const std::shared_ptr<net::RoomPlayer>& player) {
  // Ends the silence set by OnPlayerLeftRoom, so the next departure under this nickname is
  // announced again.
  std::erase(leftPlayers, player->Nickname());
  Add(PlayerId::Of(player.get()), Colored("yellow", Name(*player) + " " + JoinedText.GetLocalizedString() + "."));
}

void ChatManager::OnPlayerLeftRoom(const std::shared_ptr<net::RoomPlayer>& player) {
  // Done before the early return, so the allowance goes even when the departure is not announced.
  received_.erase(player->ActorNumber());
  // One who drops out again without coming back in between is announced once.
  if (std::ranges::find(leftPlayers, player->Nickname()) != leftPlayers.end()) return;
  leftPlayers.push_back(player->Nickname());
  Add(PlayerId::Of(player.get()), Colored("red", Name(*player) + " " + LeftText.GetLocalizedString() + "."));
}

void ChatManager::Report(const std::shared_ptr<net::RoomPlayer>& player, ReportReason reason) {
  if (!player || player->IsLocal()) return;
  const auto id = PlayerId::Of(player.get());
  const ReportCounter counter = ReportReasons::CounterOf(reason);
  // Checked by counter, not by reason: reasons that share a counter also share the single report.
  if (!id || SentReports::HasReported(*id, counter)) return;
  net::NetworkView* view = networkView();
  if (!view) return;
  std::string subject;
  // The raw nickname, not the censored one, because the receiver compares it exactly with its own.
  if (reason == ReportReason::OffensiveNickname) subject = player->Nickname();
  if (reason == ReportReason::OffensiveRoomName)
    if (auto room = net::NetworkClient::CurrentRoom()) subject = room->Name();
  // Recorded only once a view is there to send through, so a report that could not go out does not
  // use up the player's one chance.
  SentReports::Add(*id, counter);
  view->Rpc("ReportRPC", player, {static_cast<uint8_t>(reason), subject});
  Receive(Colored("yellow", ReportSentText.GetLocalizedString()));
}

void ChatManager::OnReport(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  const auto* reason = net::ArgAs<uint8_t>(args, 0);
  const auto* subject = net::ArgAs<std::string>(args, 1);
  if (!reason || !subject || !info.sender || info.sender->IsLocal()) return;
  // The byte is range-checked before the cast, so DidIt and CounterOf see no value above the last
  // reason.
  if (*reason > static_cast<uint8_t>(ReportReason::OffensiveRoomName)) return;
  const auto why = static_cast<ReportReason>(*reason);
  if (!DidIt(why, *subject)) return;
  // Rebuilt for each accepted report from the other players present; those without an id are left
  // out.
  roomPlayers.clear();
  for (const auto& other : net::NetworkClient::PlayerListOthers())
    if (auto id = PlayerId::Of(other.get())) roomPlayers.push_back(*id);
  const ReportCounter counter = ReportReasons::CounterOf(why);
  const std::string reporter = PlayerId::Of(info.sender.get()).value_or("");
  if (ReceivedReports::Receive(counter, reporter, visitId, roomPlayers) == ReceivedReports::Outcome::PenaltyStarted)
    OnPenaltyStarted(counter);
}

bool ChatManager::DidIt(ReportReason reason, std::string_view subject) const {
  switch (reason) {
    case ReportReason::OffensiveMessage:
      return sent.Any();
    case ReportReason::ChatSpam:
      return sent.IsSpam();
    case ReportReason::OffensiveNickname:
      // The placeholder is given by the game during a nickname penalty, so the player is not held
      // responsible for it.
      return !subject.empty() && subject == net::NetworkClient::Nickname() && subject != Nickname::Placeholder();
    case ReportReason::OffensiveRoomName: {
      auto room = net::NetworkClient::CurrentRoom();
      // The reported name must be both the current room's and the one this client created last, so
      // a guest in someone else's room is not blamed for its name.
      return room && !subject.empty() && subject == room->Name() && subject == OwnRoom::CreatedName();
    }
  }
  return false;
}

void ChatManager::OnPenaltyStarted(ReportCounter counter) {
  if (counter == ReportCounter::Chat && chatUI) chatUI->RefreshMute();
  // The penalty is already in force here, so Reapply switches to the placeholder while the chosen
  // name stays remembered.
  if (counter == ReportCounter::Nickname) Nickname::Reapply();
  PenaltyNotice::Show(counter);
}

}  // namespace Moderation
