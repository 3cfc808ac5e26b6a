#include "community/TextFilterTrie.h"

#include <algorithm>

namespace Censorship {

int32_t TextFilterTrie::Child(int32_t node, char16_t unit) const {
  const auto& edges = nodes_[static_cast<size_t>(node)].edges;
  const auto it = std::lower_bound(edges.begin(), edges.end(), unit,
                                   [](const Edge& e, char16_t u) { return e.unit < u; });
  return it != edges.end() && it->unit == unit ? it->target : -1;
}

void TextFilterTrie::Insert(std::u16string_view key) {
  int32_t node = 0;
  for (const char16_t unit : key) {
    int32_t next = Child(node, unit);
    if (next < 0) {
      next = static_cast<int32_t>(nodes_.size());
      nodes_.emplace_back();
      auto& edges = nodes_[static_cast<size_t>(node)].edges;
      const auto it = std::lower_bound(edges.begin(), edges.end(), unit,
                                       [](const Edge& e, char16_t u) { return e.unit < u; });
      edges.insert(it, Edge{unit, next});
    }
    node = next;
  }
  nodes_[static_cast<size_t>(node)].terminal = true;
  nodes_[static_cast<size_t>(node)].output = true;
  empty_ = false;
}

void TextFilterTrie::Finish() {
  // Breadth-first, so every fail target is complete before its users.
  std::vector<int32_t> queue;
  for (const auto& e : nodes_[0].edges) {
    nodes_[static_cast<size_t>(e.target)].fail = 0;
    queue.push_back(e.target);
  }
  for (size_t head = 0; head < queue.size(); ++head) {
    const int32_t node = queue[head];
    for (const auto& e : nodes_[static_cast<size_t>(node)].edges) {
      int32_t f = nodes_[static_cast<size_t>(node)].fail;
      int32_t next = Child(f, e.unit);
      while (next < 0 && f != 0) {
        f = nodes_[static_cast<size_t>(f)].fail;
        next = Child(f, e.unit);
      }
      auto& child = nodes_[static_cast<size_t>(e.target)];
      child.fail = next < 0 ? 0 : next;
      child.output = child.output || nodes_[static_cast<size_t>(child.fail)].output;
      queue.push_back(e.target);
    }
  }
}

bool TextFilterTrie::HasPrefixOf(std::u16string_view word, bool reversed) const {
  if (empty_) return false;
  int32_t node = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    node = Child(node, reversed ? word[word.size() - 1 - i] : word[i]);
    if (node < 0) return false;
    if (nodes_[static_cast<size_t>(node)].terminal) return true;
  }
  return false;
}

bool TextFilterTrie::Occurs(std::u16string_view word) const {
  if (empty_) return false;
  int32_t node = 0;
  for (const char16_t unit : word) {
    int32_t next = Child(node, unit);
    while (next < 0 && node != 0) {
      node = nodes_[static_cast<size_t>(node)].fail;
      next = Child(node, unit);
    }
    node = next < 0 ? 0 : next;
    if (nodes_[static_cast<size_t>(node)].output) return true;
  }
  return false;
}

}  // namespace Censorship
