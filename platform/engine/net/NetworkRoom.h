#pragma once

#include <string>

#include "engine/net/NetworkPropertyTable.h"

namespace engine::net {

/// A room as a client sees it: its name and custom properties. Held by shared pointer; the
/// service keeps it in step with the other clients.
class NetworkRoom {
 public:
  explicit NetworkRoom(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const NetworkPropertyTable& CustomProperties() const { return customProperties_; }
  /// Adds or replaces the given entries; every client of the room and later joiners see them.
  void SetCustomProperties(const NetworkPropertyTable& properties) { customProperties_.Merge(properties); }

 private:
  std::string name_;
  NetworkPropertyTable customProperties_;
};

}  // namespace engine::net
