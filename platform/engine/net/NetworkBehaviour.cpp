#include "engine/net/NetworkBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"

namespace engine::net {

NetworkView* NetworkBehaviour::networkView() const { return GetComponentInParent<NetworkView>(true); }

void NetworkBehaviour::OnRpc(std::string method, RpcHandler handler) {
  rpcHandlers_[std::move(method)] = std::move(handler);
}

bool NetworkBehaviour::HandleRpc(std::string_view method, const NetworkArgs& args, const NetworkMessageInfo& info) {
  auto it = rpcHandlers_.find(method);
  if (it == rpcHandlers_.end()) return false;
  // A copy: the handler may declare or replace handlers while it runs.
  auto handler = it->second;
  handler(args, info);
  return true;
}

}  // namespace engine::net
