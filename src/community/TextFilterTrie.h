#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Censorship {

/// A trie over UTF-16 keys that answers "some key is a prefix of the word" and, once finished,
/// "some key occurs in the word" (Aho-Corasick), both in time linear in the word.
class TextFilterTrie {
 public:
  void Insert(std::u16string_view key);
  /// Builds the links for `Occurs`; call after the last Insert.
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

  int32_t Child(int32_t node, char16_t unit) const;

  std::vector<Node> nodes_{Node{}};
  bool empty_ = true;
};

}  // namespace Censorship
