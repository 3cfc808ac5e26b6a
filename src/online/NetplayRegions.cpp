/*
 * Limits the client to a fixed list of regions and remembers the player's pick. Picked reads and
 * checks the stored code once, SetPicked changes memory and preferences together, and Filter
 * applies the pick to a region list and records what was on offer. Both SetPicked and Filter drop
 * the client's cached best region when it no longer fits, so that the client measures again.
 */
#include "online/NetplayRegions.h"

#include <algorithm>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/net/NetworkClient.h"

using engine::PlayerPrefs;

namespace {

struct RegionState {
  std::optional<std::string> picked;
  std::map<std::string, std::string> offered;
};

RegionState& State() {
  static RegionState state;
  return state;
}

const bool registered = engine::OnReset([] { State() = RegionState(); });

}  // namespace

const std::vector<std::string>& NetplayRegions::Allowed() {
  static const std::vector<std::string> allowed{"ru", "tr", "eu", "uae", "au", "us", "asia"};
  return allowed;
}

bool NetplayRegions::IsAllowed(std::string_view code) {
  const auto& allowed = Allowed();
  return !code.empty() && std::find(allowed.begin(), allowed.end(), code) != allowed.end();
}

const std::string& NetplayRegions::Picked() {
  auto& picked = State().picked;
  // An unset optional means not read yet, while an empty string means automatic choice. A stored
  // code that isn't allowed also reads as automatic.
  if (!picked) {
    std::string stored = PlayerPrefs::GetString(PrefsKey);
    picked = IsAllowed(stored) ? stored : "";
  }
  return *picked;
}

void NetplayRegions::SetPicked(std::string_view code) {
  std::string value = IsAllowed(code) ? std::string(code) : "";
  if (value == Picked()) return;
  State().picked = value;
  PlayerPrefs::SetString(PrefsKey, value);
  PlayerPrefs::DeleteKey(BestRegionCacheKey);
  PlayerPrefs::Save();
}

const std::map<std::string, std::string>& NetplayRegions::Offered() { return State().offered; }

void NetplayRegions::Filter(std::vector<engine::net::ServerRegion>* regions) {
  if (!regions) return;
  auto& offered = State().offered;
  offered.clear();
  for (const auto& region : *regions)
    if (IsAllowed(region.code) && !offered.count(region.code)) offered[region.code] = region.address;
  // An empty pick can't be a key of offered, because IsAllowed refuses empty codes. Automatic
  // choice therefore reaches the last branch, as does a picked region that the server doesn't
  // list.
  if (offered.empty()) {
    engine::Debug::LogWarning("[NetplayRegions] The Name Server offers none of the allowed regions; using its whole list.");
  } else if (const std::string& picked = Picked(); offered.count(picked)) {
    std::erase_if(*regions, [&](const auto& r) { return r.code != picked; });
  } else {
    std::erase_if(*regions, [](const auto& r) { return !IsAllowed(r.code); });
  }
  // A cached region the client may no longer choose would be used without measuring again.
  const std::string cache = PlayerPrefs::GetString(BestRegionCacheKey);
  const auto separator = cache.find(';');
  // A cache of "eu;..." gives "eu"; without a separator the code is empty and the cache is left
  // alone.
  const std::string code = separator == std::string::npos ? "" : cache.substr(0, separator);
  if (code.empty()) return;
  bool listed = std::any_of(regions->begin(), regions->end(), [&](const auto& r) { return r.code == code; });
  if (!listed) PlayerPrefs::DeleteKey(BestRegionCacheKey);
}

engine::net::ConnectionSettings NetplayRegions::Settings() {
  // A copy, so clearing the region leaves the client's own settings untouched.
  engine::net::ConnectionSettings settings = engine::net::NetworkClient::Settings();
  settings.fixedRegion.clear();
  return settings;
}
