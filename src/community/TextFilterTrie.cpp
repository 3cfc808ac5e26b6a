/*
 * Matches UTF-16 keys against words by walking a trie. Insert grows sparse nodes with sorted
 * edges; Finish then adds the fail links and, if they fit the size limit, copies the nodes into
 * flat tables. Both queries use the tables when dense_ is set and the nodes otherwise, with the
 * same answers. Occurs relies on links that only Finish makes, and the tables are a snapshot, so a
 * key added later takes part only after another Finish.
 */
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
      // Looked up again only after emplace_back, which may move all nodes and would leave an
      // earlier reference dangling.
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
  // Stays false if the size check below returns early, which keeps both queries on the sparse
  // nodes.
  dense_ = false;
  // Breadth-first, so every fail target is complete before its users.
  std::vector<int32_t> queue;
  // First-level nodes are linked by hand: the general search below would start at the root, find
  // the node itself and make it its own fail target.
  for (const auto& e : nodes_[0].edges) {
    nodes_[static_cast<size_t>(e.target)].fail = 0;
    queue.push_back(e.target);
  }
  for (size_t head = 0; head < queue.size(); ++head) {
    const int32_t node = queue[head];
    for (const auto& e : nodes_[static_cast<size_t>(node)].edges) {
      // Follows the parent's fail chain to the longest proper suffix that is also a path from the
      // root. With keys "abcd" and "bc", node "abc" starts from the fail target of "ab", which is
      // "b", finds its child "c" and so fails to "bc".
      int32_t f = nodes_[static_cast<size_t>(node)].fail;
      int32_t next = Child(f, e.unit);
      while (next < 0 && f != 0) {
        f = nodes_[static_cast<size_t>(f)].fail;
        next = Child(f, e.unit);
      }
      auto& child = nodes_[static_cast<size_t>(e.target)];
      child.fail = next < 0 ? 0 : next;
      // Inherits the flag, so that in the example above reaching "abc" already reports the key
      // "bc".
      child.output = child.output || nodes_[static_cast<size_t>(child.fail)].output;
      queue.push_back(e.target);
    }
  }

  // The dense tables: one row per node, one column per unit that occurs in a key.
  flatClasses_.assign(kFlatUnits, 0);
  otherClasses_.clear();
  classes_ = 1;
  for (const auto& node : nodes_) {
    for (const auto& e : node.edges) {
      if (ClassOf(e.unit) != 0) continue;
      if (e.unit < kFlatUnits) {
        flatClasses_[e.unit] = static_cast<uint16_t>(classes_);
      } else {
        otherClasses_[e.unit] = classes_;
      }
      ++classes_;
    }
  }
  // Class numbers must fit the 16-bit flat table. As for size, 4,000 nodes with 60 classes need
  // 240,000 entries and get tables; 5,000 nodes would need 300,000 and stay sparse.
  if (classes_ > 0xFFFF || nodes_.size() * classes_ > kMaxDenseEntries) return;
  children_.assign(nodes_.size() * classes_, -1);
  moves_.assign(nodes_.size() * classes_, 0);
  terminal_.resize(nodes_.size());
  output_.resize(nodes_.size());
  for (size_t n = 0; n < nodes_.size(); ++n) {
    terminal_[n] = nodes_[n].terminal;
    output_[n] = nodes_[n].output;
    for (const auto& e : nodes_[n].edges) children_[n * classes_ + ClassOf(e.unit)] = e.target;
  }
  // Moves in breadth-first order: a missing child moves as the fail target does.
  for (uint32_t c = 1; c < classes_; ++c) moves_[c] = std::max(children_[c], 0);
  // A fail target is shallower than its node, so its row is already filled when it is copied from.
  for (const int32_t node : queue) {
    const auto row = static_cast<size_t>(node) * classes_;
    const auto failRow = static_cast<size_t>(nodes_[static_cast<size_t>(node)].fail) * classes_;
    for (uint32_t c = 1; c < classes_; ++c) {
      const int32_t child = children_[row + c];
      moves_[row + c] = child >= 0 ? child : moves_[failRow + c];
    }
  }
  dense_ = true;
}

bool TextFilterTrie::HasPrefixOf(std::u16string_view word, bool reversed) const {
  if (empty_) return false;
  int32_t node = 0;
  if (dense_) {
    for (size_t i = 0; i < word.size(); ++i) {
      const uint32_t c = ClassOf(reversed ? word[word.size() - 1 - i] : word[i]);
      if (c == 0) return false;
      node = children_[static_cast<size_t>(node) * classes_ + c];
      if (node < 0) return false;
      // Tests terminal_ and not output_, which would also accept a key that starts later in the
      // word.
      if (terminal_[static_cast<size_t>(node)]) return true;
    }
    return false;
  }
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
  if (dense_) {
    for (const char16_t unit : word) {
      // A unit in no key leads back to the root.
      node = moves_[static_cast<size_t>(node) * classes_ + ClassOf(unit)];
      if (output_[static_cast<size_t>(node)]) return true;
    }
    return false;
  }
  for (const char16_t unit : word) {
    int32_t next = Child(node, unit);
    // Each fail step shortens the matched suffix and each unit lengthens it by at most one, so the
    // whole walk stays linear.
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
