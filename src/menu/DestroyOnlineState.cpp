/*
 * Compares the connection with the configured state in Awake and, on a match, destroys or
 * deactivates the object.
 */
#include "menu/DestroyOnlineState.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkClient.h"

void DestroyOnlineState::Awake() {
  const bool online = engine::net::NetworkClient::IsConnected();
  if (online != (state == OnlineState::Online)) return;
  if (mode == ActionMode::Disable)
    gameObject()->SetActive(false);
  else
    engine::Object::Destroy(gameObject());
}
