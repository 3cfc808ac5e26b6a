/*
 * Keeps values of several types under string keys; the typed getters go through Get, and Merge
 * goes through Set.
 */
#include "engine/net/NetworkPropertyTable.h"

namespace engine::net {

const NetworkPropertyValue* NetworkPropertyTable::Get(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

// A value of another type reads as absent: a stored int32_t 5 gives null here, as no conversion
// takes place.
const std::string* NetworkPropertyTable::GetString(std::string_view key) const {
  const auto* value = Get(key);
  return value ? std::get_if<std::string>(value) : nullptr;
}

const std::vector<std::string>* NetworkPropertyTable::GetStringArray(std::string_view key) const {
  const auto* value = Get(key);
  return value ? std::get_if<std::vector<std::string>>(value) : nullptr;
}

std::optional<int32_t> NetworkPropertyTable::GetInt(std::string_view key) const {
  const auto* value = Get(key);
  const auto* number = value ? std::get_if<int32_t>(value) : nullptr;
  if (!number) return std::nullopt;
  return *number;
}

std::optional<bool> NetworkPropertyTable::GetBool(std::string_view key) const {
  const auto* value = Get(key);
  const auto* flag = value ? std::get_if<bool>(value) : nullptr;
  if (!flag) return std::nullopt;
  return *flag;
}

// The string_view is turned into an owned key only when the key is new.
void NetworkPropertyTable::Set(std::string_view key, NetworkPropertyValue value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

// Keys found only in this table stay, and shared keys take the other table's value.
void NetworkPropertyTable::Merge(const NetworkPropertyTable& other) {
  for (const auto& [key, value] : other.entries_) Set(key, value);
}

}  // namespace engine::net
