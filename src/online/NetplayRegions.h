#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/ConnectionSettings.h"
#include "engine/net/NetworkPeer.h"
#include "engine/net/ServerRegion.h"

/// The service regions the game may use, the player's pick among them (or automatic choice) and
/// the filter that cuts the name server's list down before the client chooses where to connect.
class NetplayRegions {
 public:
  static constexpr std::string_view PrefsKey = "NetplayRegion";
  /// The client's own preference in which it caches its best region ("code;...").
  static constexpr std::string_view BestRegionCacheKey = engine::net::NetworkPeer::BestRegionCacheKey;

  /// "ru", "tr", "eu", "uae", "au", "us", "asia", in this order.
  static const std::vector<std::string>& Allowed();
  /// Not empty and one of Allowed (case-sensitive).
  static bool IsAllowed(std::string_view code);
  /// The picked code (loaded from the preferences on first read); empty for automatic choice.
  static const std::string& Picked();
  /// A code that is not allowed becomes automatic choice; a new pick is saved at once and drops
  /// the client's cached best region.
  static void SetPicked(std::string_view code);
  /// The allowed regions of the last region list: code to address.
  static const std::map<std::string, std::string>& Offered();
  /// Cuts the client's region list to the pick, else to the allowed regions; null does nothing.
  static void Filter(std::vector<engine::net::ServerRegion>* regions);
  /// The client's configured settings with no fixed region.
  static engine::net::ConnectionSettings Settings();
};
