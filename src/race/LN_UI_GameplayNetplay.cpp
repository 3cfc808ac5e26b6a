/*
 * Makes a name label for a network player who has spawned. The view id leads to both the car and
 * its owner's nickname, which are handed to the label, and the label is then kept in nameTags.
 */
#include "race/LN_UI_GameplayNetplay.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_UI_PlayerNameTag.h"

void LN_UI_GameplayNetplay::LN_GamePlayHandler_OnNetworkPlayerSpawned(int viewID) {
  if (!playerNameTag || !*playerNameTag) return;
  engine::Transform* parent = playerNameTagContent ? playerNameTagContent->transform() : nullptr;
  engine::GameObject* made = engine::Instantiate(*playerNameTag, parent);
  auto* tag = made ? made->GetComponent<LN_UI_PlayerNameTag>() : nullptr;
  if (!tag) return;
  engine::net::NetworkView* view = engine::net::NetworkView::Find(viewID);
  LN_PlayerHandler* car = view ? view->GetComponent<LN_PlayerHandler>() : nullptr;
  auto owner = view ? view->Owner() : nullptr;
  // An unknown view still gets a label, but with a null car, and its LateUpdate then returns
  // without moving it.
  tag->Initialize(car, owner ? owner->Nickname() : "");
  nameTags.emplace_back(tag);
}
