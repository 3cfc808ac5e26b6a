#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Censorship {

/// Every key of the rule lists in one Aho-Corasick automaton over read letters: exact and
/// stretchable entries, the wildcard patterns of both scripts and the literals of regular
/// expressions. One walk over a word tells whether the word is an exact or stretchable entry,
/// whether a pattern of a script matches it and whether it holds a literal, whatever the number
/// of rules. Built once per rule set, in the order of the lists; never changed after `Finish`.
/// Memory grows with the keys' total length; full rows of moves are kept only for shallow
/// nodes, within a fixed budget.
class TextFilterAutomaton {
 public:
  /// What a key is; a key may be several at once.
  enum Kind : uint16_t {
    kExact = 1,
    kStretchable = 2,
    kStartsWith = 4,  ///< "text*": the word starts with the key
    kEndsWith = 8,    ///< "*text": the word ends with the key
    kContains = 16,   ///< "*text*": the word contains the key
    kLiteral = 32,    ///< a literal that every match of some regular expression contains
  };

  /// The kinds of patterns of the Cyrillic script are the Latin ones shifted left by this.
  static constexpr int kCyrillicShift = 4;
  /// Keys longer than this are left out: no text a player can send is that long.
  static constexpr size_t kMaxKeyLength = (size_t{1} << 20) - 1;

  /// What one walk found.
  struct Verdict {
    bool exact = false;        ///< the word is an exact entry
    bool stretchable = false;  ///< the word is a stretchable entry
    bool pattern = false;      ///< a wildcard pattern of the script matches the word
    bool literal = false;      ///< the word holds the literal of some regular expression
  };

  /// Adds a key of the given kinds (pattern kinds shifted for the Cyrillic script).
  void Add(std::u16string_view key, uint16_t kinds);
  /// Builds the links and tables; call once, after the last Add.
  void Finish();

  bool empty() const { return nodes_ <= 1; }
  /// Walks the word once. Patterns are asked only with `partial`, and only of the script's own.
  /// The walk stops at the first pattern that matches, leaving the other fields unset;
  /// `literal` is looked for only with `partial`.
  Verdict Walk(std::u16string_view word, bool cyrillic, bool partial) const;

  /// One step of a walk that the caller drives: the node after reading `unit` at `node` (the
  /// root is 0). The node spells the longest end of what was read that starts some key.
  int32_t Step(int32_t node, char16_t unit) const { return Move(node, classOf_[unit]); }
  /// The kinds of the node's own key, with `kEndsWith`, `kContains` and `kLiteral` also of
  /// the keys that end it.
  uint16_t KindsAt(int32_t node) const { return static_cast<uint16_t>(meta_[static_cast<size_t>(node)] & kKindBits); }
  /// The length of what the node spells.
  int32_t DepthAt(int32_t node) const { return static_cast<int32_t>(meta_[static_cast<size_t>(node)] >> kDepthShift); }

 private:
  static constexpr int kDepthShift = 12;
  static constexpr uint32_t kKindBits = (1u << kDepthShift) - 1;

  struct BuildEdge {
    char16_t unit;
    int32_t target;
  };

  // Nodes this shallow get a full row of moves; deeper ones keep their few edges.
  static constexpr int32_t kDenseDepth = 3;
  // At most this many entries of full rows (1 MiB); past it only the root's row is full.
  static constexpr size_t kMaxDenseEntries = size_t{1} << 18;

  int32_t Move(int32_t node, uint32_t unitClass) const {
    if (unitClass == 0) return 0;  // a unit in no key: nothing read so far can go on
    // Nodes are numbered breadth first, so the shallow ones with full rows come first.
    while (node >= denseRows_) {
      const auto end = static_cast<size_t>(edgeStart_[static_cast<size_t>(node) + 1]);
      for (auto e = static_cast<size_t>(edgeStart_[static_cast<size_t>(node)]); e < end; ++e) {
        if (edgeClass_[e] == unitClass) return edgeTarget_[e];
      }
      node = fail_[static_cast<size_t>(node)];
    }
    return dense_[static_cast<size_t>(node) * classes_ + unitClass];
  }
  int32_t BuildChild(int32_t node, char16_t unit) const;

  // While building: edges per node, sorted by unit, and each node's own kinds and depth.
  std::vector<std::vector<BuildEdge>> building_{1};
  std::vector<uint16_t> kinds_{0};
  std::vector<int32_t> depth_{0};
  int32_t nodes_ = 1;

  uint32_t classes_ = 1;  // class 0: a unit in no key
  // By unit; all 0 until Finish, so that a walk of an unfinished automaton stays at the root.
  std::vector<uint16_t> classOf_ = std::vector<uint16_t>(65536, 0);
  int32_t denseRows_ = 1;
  std::vector<int32_t> dense_ = std::vector<int32_t>(1, 0);  // node * classes_ + class: the next node
  std::vector<uint32_t> meta_ = std::vector<uint32_t>(1, 0);  // by node: depth << kDepthShift | kinds with outputs
  std::vector<int32_t> fail_;
  std::vector<int32_t> edgeStart_;  // by node, into edgeClass_ and edgeTarget_; one more at the end
  std::vector<uint16_t> edgeClass_;
  std::vector<int32_t> edgeTarget_;
};

}  // namespace Censorship
