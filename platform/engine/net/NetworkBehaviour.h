#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/net/NetworkMessageInfo.h"
#include "engine/net/NetworkValue.h"

namespace engine::net {

class NetworkView;

/// A component of a networked object: it finds the object's view and declares the remote calls
/// it answers.
class NetworkBehaviour : public MonoBehaviour {
 public:
  using RpcHandler = std::function<void(const NetworkArgs& args, const NetworkMessageInfo& info)>;

  /// The view of this object (or of its nearest parent that has one); null when there is none.
  NetworkView* networkView() const;
  /// Runs the handler declared for the method; false when none was.
  bool HandleRpc(std::string_view method, const NetworkArgs& args, const NetworkMessageInfo& info);

 protected:
  /// Declares the handler of a remote call by method name (usually in Awake).
  void OnRpc(std::string method, RpcHandler handler);

 private:
  std::map<std::string, RpcHandler, std::less<>> rpcHandlers_;
};

}  // namespace engine::net
