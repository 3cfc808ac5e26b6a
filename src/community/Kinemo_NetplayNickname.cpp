/*
 * Puts a nickname plate on a remote player's car and updates its direction and opacity every
 * frame. Initialize builds it once, from Start or on joining a room. Block list changes and the
 * owner's property updates refresh a cached flag, so Update need not search the list each frame.
 */
#include "community/Kinemo_NetplayNickname.h"

#include "community/BlockList.h"
#include "community/PlayerId.h"
#include "community/UserText.h"
#include "drone/RecordMode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace net = engine::net;
using Censorship::UserText;
using Moderation::BlockList;
using Moderation::PlayerId;

std::shared_ptr<net::RoomPlayer> Kinemo_NetplayNickname::Owner() const {
  net::NetworkView* view = networkView();
  return view ? view->Owner() : nullptr;
}

void Kinemo_NetplayNickname::Start() { Initialize(); }

void Kinemo_NetplayNickname::OnJoinedRoom() { Initialize(); }

void Kinemo_NetplayNickname::Initialize() {
  net::NetworkView* view = networkView();
  auto owner = Owner();
  // The order matters: an owner exists only when the view does, so testing it first makes the view
  // calls after it valid.
  if (!owner || view->AmOwner() || !_textTemplate || !*_textTemplate || !net::NetworkClient::IsConnectedAndReady() ||
      !net::NetworkClient::InRoom()) {
    SetEnabled(false);
    return;
  }
  if (_initialized) return;
  // Set before the plate is made, so Start and OnJoinedRoom cannot create two, and a failed
  // attempt is not repeated.
  _initialized = true;
  engine::GameObject* plate = engine::Instantiate(*_textTemplate, transform());
  if (!plate) return;
  plate->transform()->SetLocalPosition(position);
  nicknameText = plate->GetComponentInChildren<engine::Text>(true);
  if (!nicknameText) return;
  // Markup in a nickname is shown as plain characters instead of styling the plate.
  nicknameText->SetRichText(false);
  ShowName(owner->Nickname());
}

void Kinemo_NetplayNickname::ShowName(const std::string& nickname) {
  // The raw nickname is kept, since OnPlayerPropertiesUpdate compares raw names; a censored copy
  // would look changed at every update.
  shownNickname = nickname;
  if (nicknameText) nicknameText->SetText(UserText::ForDisplay(nickname, UserText::MaxNicknameLength));
}

void Kinemo_NetplayNickname::RefreshBlocked() {
  auto owner = Owner();
  _blocked = BlockList::IsBlocked(PlayerId::Of(owner.get()));
}

void Kinemo_NetplayNickname::OnEnable() {
  NetworkCallbacksBehaviour::OnEnable();
  BlockList::Changed.Add(this, &Kinemo_NetplayNickname::RefreshBlocked);
  // Changes raised while disabled were not heard, so the flag is read afresh.
  RefreshBlocked();
}

void Kinemo_NetplayNickname::OnDisable() {
  NetworkCallbacksBehaviour::OnDisable();
  BlockList::Changed.Remove(this, &Kinemo_NetplayNickname::RefreshBlocked);
}

void Kinemo_NetplayNickname::OnPlayerPropertiesUpdate(const std::shared_ptr<net::RoomPlayer>& player,
                                                      const net::NetworkPropertyTable& changed) {
  net::NetworkView* view = networkView();
  // The callback also reports other players; only the owner of this car matters.
  if (!player || !view || player->ActorNumber() != view->OwnerActorNr()) return;
  // The block list is keyed by player id, so a newly arrived id can change the answer.
  if (changed.Contains(PlayerId::PropertyKey)) RefreshBlocked();
  if (nicknameText && player->Nickname() != shownNickname) ShowName(player->Nickname());
}

void Kinemo_NetplayNickname::Update() {
  if (!net::NetworkClient::IsConnectedAndReady()) return;
  if (!_cam) _cam = engine::render::Camera::main();
  if (!_cam || !nicknameText) return;
  engine::Color color = nicknameText->color();
  if (!_blocked && !RecordMode::IsRecording() && !RecordMode::IsDroneEnabled) {
    const engine::Vector3 eye = _cam->transform()->position();
    engine::Transform* plate = nicknameText->transform();
    plate->LookAt(eye);
    // Looking at the camera shows the text from behind: turn it round.
    plate->Rotate(engine::Vector3::up(), 180);
    color.a = _textFadeCurve.Evaluate(engine::Vector3::Distance(eye, transform()->position()));
  } else {
    // Hiding works through alpha alone: the plate stays in place and returns with the next frame's
    // fade value.
    color.a = 0;
  }
  nicknameText->SetColor(color);
}
