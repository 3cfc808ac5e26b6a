#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Censorship {

/// A trie over UTF-16 keys that answers "some key is a prefix of the word" and "some key occurs
/// in the word" (Aho-Corasick), both in time linear in the word. Once finished, both walk a
/// dense table over the units that occur in keys: one load per unit of the word.
class TextFilterTrie {
 public:
  void Insert(std::u16string_view key);
  /// Builds the links and tables; call after the last Insert.
  void Finish();

  bool empty() const { return empty_; }
  /// Some key is a prefix of the word (read backwards when `reversed`).
  bool HasPrefixOf(std::u16string_view word, bool reversed = false) const;
  /// Some key occurs anywhere in the word.
  bool Occurs(std::u16string_view word) const;

 private:
  struct Edge {
    char16_t unit;
    int32_t target;
  };
  struct Node {
    std::vector<Edge> edges;  // sorted by unit
    int32_t fail = 0;
    bool terminal = false;
    bool output = false;  // this node or one of its fail ancestors ends a key
  };

  // Units below this have their class in a flat table; the few above are hashed.
  static constexpr char16_t kFlatUnits = 0x0530;
  // Beyond this many table entries (2 MiB for both tables) the trie stays sparse.
  static constexpr size_t kMaxDenseEntries = size_t{1} << 18;

  int32_t Child(int32_t node, char16_t unit) const;
  /// The unit's class: 0 for units in no key.
  uint32_t ClassOf(char16_t unit) const {
    if (unit < kFlatUnits) return flatClasses_[unit];
    const auto it = otherClasses_.find(unit);
    return it == otherClasses_.end() ? 0 : it->second;
  }

  std::vector<Node> nodes_{Node{}};
  bool empty_ = true;
  bool dense_ = false;
  uint32_t classes_ = 1;
  std::vector<uint16_t> flatClasses_;
  std::unordered_map<char16_t, uint32_t> otherClasses_;
  std::vector<int32_t> children_;  // node * classes_ + class: child or -1
  std::vector<int32_t> moves_;     // the same with fail links followed: Aho-Corasick's moves
  std::vector<uint8_t> terminal_;
  std::vector<uint8_t> output_;
};

}  // namespace Censorship
