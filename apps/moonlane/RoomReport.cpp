/*
 * Prints what happens in an online room as its player would notice it. The network client's
 * callbacks report connecting, joining, leaving and a change of master as they arrive. Update is
 * polled for what has no callback here: cars, respawn protection, chat lines, votes and teleports.
 * Each poll compares the game with what was remembered from earlier calls and prints only the
 * difference.
 */
#include "RoomReport.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <string_view>

#include "ProgramLog.h"
#include "community/UserText.h"
#include "community/VoteKick.h"
#include "engine/core/Format.h"
#include "engine/net/DisconnectCause.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/RoomPlayer.h"
#include "engine/core/Transform.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_MultiplayerTeleport.h"
#include "race/LN_PlayerHandler.h"
#include "sync/RespawnCollision.h"
#include "engine/net/NetworkView.h"
#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"

namespace net = engine::net;

namespace {

void Say(const std::string& line) { std::printf("%s\n", line.c_str()); }

// Works on whole UTF-8 text, since one letter can take several bytes and may grow, as "ß" becomes
// "SS". The root locale makes the result independent of the machine's language.
std::string Upper(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

}  // namespace

// Removes the markup and applies what plain text can show of it: "<b>Al</b>:
// <uppercase>hi</uppercase>" gives "Al: HI". Bold and italic tags just vanish, and anything inside
// noparse is kept literally, tags included.
std::string RoomReport::AsDrawn(std::string_view line) {
  constexpr std::string_view kNoParse = "<noparse>", kNoParseEnd = "</noparse>";
  std::string out, upper;
  int uppercase = 0;
  // Text under uppercase is collected first and converted in one piece, because it arrives byte by
  // byte and a letter of several bytes cannot be converted in parts.
  auto add = [&](std::string_view text) { (uppercase > 0 ? upper : out) += text; };
  while (!line.empty()) {
    if (line.starts_with(kNoParse)) {
      line.remove_prefix(kNoParse.size());
      size_t end = line.find(kNoParseEnd);
      // Without a closing tag `end` is npos, and the whole rest of the line counts as literal
      // text.
      add(line.substr(0, end));
      line = end == std::string_view::npos ? std::string_view() : line.substr(end + kNoParseEnd.size());
      continue;
    }
    bool tag = false;
    for (std::string_view style : {"<b>", "</b>", "<i>", "</i>", "<uppercase>", "</uppercase>"}) {
      if (!line.starts_with(style)) continue;
      if (style == "<uppercase>") ++uppercase;
      // Only the outermost closing tag converts the collected text. With one pair nested in
      // another the count goes 1, 2, 1, 0 and the conversion happens at 0. A closing tag without
      // an opening one is dropped.
      if (style == "</uppercase>" && uppercase > 0 && --uppercase == 0) {
        out += Upper(upper);
        upper.clear();
      }
      line.remove_prefix(style.size());
      tag = true;
      break;
    }
    if (tag) continue;
    // A "<" that starts none of the known tags ends up here and stays in the text.
    add(line.substr(0, 1));
    line.remove_prefix(1);
  }
  // An uppercase tag that was never closed applies to the end of the line.
  return out + Upper(upper);
}

std::string RoomName() {
  auto room = net::NetworkClient::CurrentRoom();
  return room ? Moderation::ChatManager::ForChat(room->Name(), 32) : std::string();
}


RoomReport::RoomReport() { net::NetworkClient::AddCallbackTarget(this); }

// Must match the registration in the constructor, or the client would go on calling a destroyed
// object.
RoomReport::~RoomReport() { net::NetworkClient::RemoveCallbackTarget(this); }

std::string RoomReport::Shown(const net::RoomPlayer* player) {
  if (!player) return "nobody";
  if (player->IsLocal()) return "you";
  // As the chat and the plates show names: censored, cut and with markup shown as text.
  return Moderation::ChatManager::ForChat(player->Nickname(), Censorship::UserText::MaxNicknameLength);
}

std::string RoomReport::Players() {
  auto room = net::NetworkClient::CurrentRoom();
  if (!room) return "";
  std::string list;
  for (const auto& [actor, player] : room->Players()) {
    if (!list.empty()) list += ", ";
    list += Shown(player.get());
    if (player->IsMasterClient()) list += " (master)";
  }
  return list;
}

void RoomReport::OnConnectedToMaster() {
  Say("Online: connected to region \"" + net::NetworkClient::CloudRegion() + "\".");
}

void RoomReport::OnDisconnected(net::DisconnectCause cause) {
  Say("Online: disconnected (" + std::string(net::NameOf(cause)) + ").");
}

void RoomReport::OnCreatedRoom() { Say("Room \"" + RoomName() + "\": made by you."); }

void RoomReport::OnJoinedRoom() {
  // Kept for the later lines, so that OnLeftRoom can name the room without asking for a current
  // one.
  room_ = RoomName();
  auto room = net::NetworkClient::CurrentRoom();
  Say(engine::Format("Room \"{0}\": you are in as player {1} of at most {2}; players: {3}.", room_,
                     net::NetworkClient::LocalPlayer()->ActorNumber(), room ? room->MaxPlayers() : 0, Players()));
}

void RoomReport::OnLeftRoom() { Say("Room \"" + room_ + "\": you left."); }

void RoomReport::OnCreateRoomFailed(int code, const std::string&) {
  Say(engine::Format("Room: could not be made (code {0}).", code));
}

void RoomReport::OnJoinRoomFailed(int code, const std::string&) {
  Say(engine::Format("Room: could not be joined (code {0}).", code));
}

void RoomReport::OnPlayerEnteredRoom(const std::shared_ptr<net::RoomPlayer>& player) {
  Say(engine::Format("Room \"{0}\": {1} joined as player {2}.", room_, Shown(player.get()), player->ActorNumber()));
}

void RoomReport::OnPlayerLeftRoom(const std::shared_ptr<net::RoomPlayer>& player) {
  Say("Room \"" + room_ + "\": " + Shown(player.get()) + " left.");
}

void RoomReport::OnMasterClientSwitched(const std::shared_ptr<net::RoomPlayer>& newMaster) {
  Say("Room \"" + room_ + "\": the master is now " + Shown(newMaster.get()) + ".");
}

void RoomReport::Update() {
  Cars();
  ChatLines();
  Votes();
  Teleports();
}

void RoomReport::Respawn(const net::NetworkRoom& room, const net::NetworkView& view, const RespawnCollision& respawn) {
  // A view seen for the first time starts as unprotected, so a car without protection prints
  // nothing and one that is already protected is announced at once.
  auto [seen, added] = protected_.try_emplace(view.ViewID(), false);
  if (seen->second == respawn._invisible) return;
  seen->second = respawn._invisible;
  auto owner = room.GetPlayer(view.OwnerActorNr());
  std::string car = owner && owner->IsLocal() ? "your car" : Shown(owner.get()) + "'s car";
  if (!respawn._invisible) {
    Say("Respawn protection: " + car + " collides again.");
    return;
  }
  std::string layers;
  // Lists the set bits of the mask by number: a mask of 5 has bits 0 and 2 and prints "0, 2". The
  // unsigned cast keeps the shift well defined when bit 31 is set.
  for (int layer = 0; layer < 32; ++layer)
    if ((static_cast<unsigned>(respawn._excludeLayers) >> layer) & 1u) layers += (layers.empty() ? "" : ", ") + std::to_string(layer);
  Say(engine::Format("Respawn protection: {0} passes through layers {1} for {2} s.", car, layers, respawn.time));
}

void RoomReport::Teleports() {
  const LN_MultiplayerTeleport* teleport = LN_MultiplayerTeleport::Instance();
  // A teleport object that disappears in mid-process counts as finished, so closing_ cannot stay
  // set.
  const bool closing = teleport && teleport->inProcess;
  if (closing == closing_) return;
  closing_ = closing;
  if (closing) {
    Say("Teleport: the screens fade to black; the cars go back to the start.");
    return;
  }
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (race && race->player)
    Say(engine::Format("Teleport: the road opens again, the car at z {0:F0}.", race->player->transform()->position().z));
}

void RoomReport::Cars() {
  auto room = net::NetworkClient::InRoom() ? net::NetworkClient::CurrentRoom() : nullptr;
  if (!room) {
    // Forgetting the views on leaving lets the cars of the next room be announced afresh, even if
    // their view ids repeat.
    cars_.clear();
    protected_.clear();
    return;
  }
  // One walk over the room's objects a frame serves both the cars and their protection.
  for (auto* view : engine::FindObjectsOfType<net::NetworkView>()) {
    // Comes before the filter below because the player's own car is reported for its protection
    // too, though not as a new car on the road.
    if (auto* respawn = view->GetComponent<RespawnCollision>()) Respawn(*room, *view, *respawn);
    if (view->IsMine() || !view->GetComponent<engine::vehicle::VehicleController>()) continue;
    // insert reports false for an id that is already in the set, so each car is announced once per
    // room.
    if (!cars_.insert(view->ViewID()).second) continue;
    auto owner = room->GetPlayer(view->OwnerActorNr());
    Say("Room \"" + room_ + "\": " + Shown(owner.get()) + "'s car is on the road.");
  }
}

void RoomReport::ChatLines() {
  const Moderation::ChatManager* chat = Moderation::ChatManager::Instance;
  if (chat != chat_) {
    // Another chat manager brings its own log, so nothing printed from the former one may be
    // matched against it.
    chat_ = chat;
    shownLines_.clear();
  }
  if (!chat) return;
  // The log keeps its newest lines only: the printed lines still in it stand at its front.
  const auto& lines = chat->lines;
  size_t kept = 0;
  // Looks for the longest tail of the printed lines that stands at the front of the log. With A,
  // B, C printed and B, C, D in the log, dropping none fails at A against B, dropping one matches
  // B and C, so kept is 2 and only D is printed. Once all are dropped n is 0, which matches
  // trivially, so the whole log counts as new.
  for (size_t dropped = 0; dropped <= shownLines_.size(); ++dropped) {
    const size_t n = shownLines_.size() - dropped;
    // The log is shorter than this tail, which therefore cannot all be in it. The check also keeps
    // the comparison below within the log.
    if (n > lines.size()) continue;
    bool same = true;
    for (size_t i = 0; i < n && same; ++i) same = lines[i].text == shownLines_[dropped + i].text;
    if (same) {
      kept = n;
      break;
    }
  }
  // The whole log shows the line as the chat holds it, markup and all.
  for (size_t i = kept; i < lines.size(); ++i)
    Say("Chat: " + (ProgramLog::Full() ? lines[i].text : AsDrawn(lines[i].text)));
  shownLines_.assign(lines.begin(), lines.end());
}

void RoomReport::Votes() {
  const Moderation::VoteKick* vote = Moderation::VoteKick::Instance;
  // Only a new version prints, so the seconds running down do not produce a line every frame.
  if (!vote || vote->Version == voteVersion_) return;
  voteVersion_ = vote->Version;
  if (!vote->Active) {
    // The end is told only if the vote was seen running. A first look at an inactive vote stays
    // silent.
    if (voteActive_) Say("Vote: over.");
    voteActive_ = false;
    return;
  }
  voteActive_ = true;
  auto room = net::NetworkClient::CurrentRoom();
  auto target = room ? room->GetPlayer(vote->TargetActor) : nullptr;
  Say(engine::Format("Vote: kick {0}? yes {1}, no {2} of {3} voters; {4} s left.", Shown(target.get()), vote->Yes,
                     vote->No, vote->Eligible, vote->SecondsLeft()));
}
