/*
 * Ties callback registration to the enabled state: enabling adds the component as a target,
 * disabling removes it.
 */
#include "engine/net/NetworkCallbacksBehaviour.h"

#include "engine/net/NetworkClient.h"

namespace engine::net {

void NetworkCallbacksBehaviour::OnEnable() { NetworkClient::AddCallbackTarget(this); }

void NetworkCallbacksBehaviour::OnDisable() { NetworkClient::RemoveCallbackTarget(this); }

}  // namespace engine::net
