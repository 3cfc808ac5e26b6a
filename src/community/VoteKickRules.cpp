/*
 * Works out vote outcomes and reads or extends the kick list, which is stored as an array of
 * strings in a room property. AsList holds the type check shared by Contains and With. IsKicked
 * fetches the property and leaves the search to Contains.
 */
#include "community/VoteKickRules.h"

#include <algorithm>
#include <cstdint>

#include "engine/net/NetworkRoom.h"

namespace Moderation {
namespace {

const std::vector<std::string>* AsList(const engine::net::NetworkPropertyValue* kicked) {
  return kicked ? std::get_if<std::vector<std::string>>(kicked) : nullptr;
}

}  // namespace

// Counted in 64 bits so that doubling never overflows.
bool VoteKickRules::Passes(int yes, int eligible) { return 2 * int64_t{yes} > eligible; }

// With 5 eligible, 2 no votes give 4 >= 5, false, as 3 yes can still pass; with 4 eligible, 4 >= 4
// ends it.
bool VoteKickRules::CannotPass(int no, int eligible) { return 2 * int64_t{no} >= eligible; }

bool VoteKickRules::Contains(const engine::net::NetworkPropertyValue* kicked, std::string_view id) {
  const auto* list = AsList(kicked);
  if (id.empty() || !list) return false;
  return std::find(list->begin(), list->end(), id) != list->end();
}

std::vector<std::string> VoteKickRules::With(const engine::net::NetworkPropertyValue* kicked, std::string_view id) {
  const auto* list = AsList(kicked);
  std::vector<std::string> result = list ? *list : std::vector<std::string>{};
  if (!id.empty() && std::find(result.begin(), result.end(), id) == result.end()) result.emplace_back(id);
  return result;
}

bool VoteKickRules::IsKicked(const engine::net::NetworkRoom* room, std::string_view id) {
  return room && Contains(room->CustomProperties().Get(KickedProperty), id);
}

}  // namespace Moderation
