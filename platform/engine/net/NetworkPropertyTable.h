#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::net {

/// A value of a room or player property: an int, a bool, a string or an array of strings.
using NetworkPropertyValue = std::variant<int32_t, bool, std::string, std::vector<std::string>>;

/// Custom properties of a room or a player, by string key. A missing key reads as none.
class NetworkPropertyTable {
 public:
  using Map = std::map<std::string, NetworkPropertyValue, std::less<>>;

  NetworkPropertyTable() = default;
  NetworkPropertyTable(std::initializer_list<Map::value_type> entries) : entries_(entries) {}

  /// The value under the key, or null when there is none. Valid until the table changes.
  const NetworkPropertyValue* Get(std::string_view key) const;
  /// The string under the key; null when missing or of another type.
  const std::string* GetString(std::string_view key) const;
  /// The string array under the key; null when missing or of another type.
  const std::vector<std::string>* GetStringArray(std::string_view key) const;
  std::optional<int32_t> GetInt(std::string_view key) const;
  std::optional<bool> GetBool(std::string_view key) const;
  bool Contains(std::string_view key) const { return Get(key) != nullptr; }

  /// Adds or replaces one entry.
  void Set(std::string_view key, NetworkPropertyValue value);
  /// Adds or replaces every entry of `other`; entries it does not name stay.
  void Merge(const NetworkPropertyTable& other);

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  Map::const_iterator begin() const { return entries_.begin(); }
  Map::const_iterator end() const { return entries_.end(); }

  bool operator==(const NetworkPropertyTable& other) const = default;

 private:
  Map entries_;
};

}  // namespace engine::net
