/*
 * Keeps the player's list of blocked ids, loaded from the moderation store on first use and cached
 * until a reset. Block and Unblock edit the cached list and finish in Save, which stores it,
 * starts the cooldown and raises Changed. During the cooldown both return without a change or a
 * message, so callers can ask CanChange first.
 */
#include "community/BlockList.h"

#include "community/ModerationStore.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

namespace Moderation {
namespace {

struct State {
  std::optional<BlockList::Data> data;
  // Real time since start-up at which changes are taken again.
  float cooldownEnd = 0.0f;
};

State& Current() {
  static State state;
  return state;
}

const bool registered = engine::OnReset([] { Current() = State{}; });

}  // namespace

engine::StaticEvent<> BlockList::Changed;

BlockList::Data& BlockList::Loaded() {
  auto& data = Current().data;
  if (!data) data = ModerationStore::Load<Data>(PrefsKey);
  return *data;
}

const std::vector<BlockList::Entry>& BlockList::Entries() { return Loaded().players; }

// A missing or empty id gives -1, the same as an unknown one.
int BlockList::IndexOf(std::optional<std::string_view> id) {
  if (!id || id->empty()) return -1;
  const auto& players = Loaded().players;
  for (size_t i = 0; i < players.size(); ++i) {
    if (players[i].id == *id) return static_cast<int>(i);
  }
  return -1;
}

bool BlockList::IsBlocked(std::optional<std::string_view> id) { return IndexOf(id) >= 0; }

bool BlockList::CanChange() { return engine::Time::realtimeSinceStartup() >= Current().cooldownEnd; }

void BlockList::Block(std::string_view id, std::string_view name) {
  if (id.empty() || IsBlocked(id) || !CanChange()) return;
  auto& players = Loaded().players;
  players.push_back(Entry{std::string(id), std::string(name)});
  // Over the limit, the oldest entries at the front are dropped.
  if (players.size() > static_cast<size_t>(MaxEntries)) players.erase(players.begin(), players.end() - MaxEntries);
  Save();
}

void BlockList::Unblock(std::string_view id) {
  const int index = IndexOf(id);
  if (index < 0 || !CanChange()) return;
  auto& players = Loaded().players;
  players.erase(players.begin() + index);
  Save();
}

void BlockList::Save() {
  ModerationStore::Save(PrefsKey, Loaded());
  Current().cooldownEnd = engine::Time::realtimeSinceStartup() + ChangeCooldown;
  // Raised last, so listeners see the new list already stored and the cooldown running.
  Changed.Raise();
}

}  // namespace Moderation
