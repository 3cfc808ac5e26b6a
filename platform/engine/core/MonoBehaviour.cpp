/*
 * Stores one handler per message name and calls it on delivery.
 */
#include "engine/core/MonoBehaviour.h"

namespace engine {

MonoBehaviour::~MonoBehaviour() = default;

void MonoBehaviour::OnMessage(std::string name, std::function<void(const std::any&)> handler) {
  // Registering a name again replaces its earlier handler, in either overload.
  messageHandlers_[std::move(name)] = std::move(handler);
}

void MonoBehaviour::OnMessage(std::string name, std::function<void()> handler) {
  // Wrapped to fit the map's one signature; the sent value is dropped.
  messageHandlers_[std::move(name)] = [handler = std::move(handler)](const std::any&) { handler(); };
}

bool MonoBehaviour::ReceiveMessage(const std::string& name, const std::any& value) {
  auto it = messageHandlers_.find(name);
  if (it == messageHandlers_.end()) return false;
  it->second(value);
  return true;
}

}  // namespace engine
