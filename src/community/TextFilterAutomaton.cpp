#include "community/TextFilterAutomaton.h"

#include <algorithm>

namespace Censorship {
namespace {

// Kinds that hold wherever the key ends inside the word, so they pass down the fail links.
constexpr uint16_t kLatinOutputs =
    TextFilterAutomaton::kEndsWith | TextFilterAutomaton::kContains | TextFilterAutomaton::kLiteral;
constexpr uint16_t kOutputs = kLatinOutputs | (kLatinOutputs << TextFilterAutomaton::kCyrillicShift);

}  // namespace

int32_t TextFilterAutomaton::BuildChild(int32_t node, char16_t unit) const {
  const auto& edges = building_[static_cast<size_t>(node)];
  const auto it = std::lower_bound(edges.begin(), edges.end(), unit,
                                   [](const BuildEdge& e, char16_t u) { return e.unit < u; });
  return it != edges.end() && it->unit == unit ? it->target : -1;
}

void TextFilterAutomaton::Add(std::u16string_view key, uint16_t kinds) {
  if (key.empty() || kinds == 0 || key.size() > kMaxKeyLength) return;
  int32_t node = 0;
  for (const char16_t unit : key) {
    int32_t next = BuildChild(node, unit);
    if (next < 0) {
      next = nodes_++;
      building_.emplace_back();
      kinds_.push_back(0);
      depth_.push_back(depth_[static_cast<size_t>(node)] + 1);
      auto& edges = building_[static_cast<size_t>(node)];
      const auto it = std::lower_bound(edges.begin(), edges.end(), unit,
                                       [](const BuildEdge& e, char16_t u) { return e.unit < u; });
      edges.insert(it, BuildEdge{unit, next});
    }
    node = next;
  }
  kinds_[static_cast<size_t>(node)] |= kinds;
}

void TextFilterAutomaton::Finish() {
  const auto count = static_cast<size_t>(nodes_);
  // Classes in the order the units first show up: the same lists always give the same tables.
  classOf_.assign(65536, 0);
  classes_ = 1;
  for (const auto& edges : building_) {
    for (const auto& e : edges) {
      if (classOf_[e.unit] == 0 && classes_ < 0xFFFF) classOf_[e.unit] = static_cast<uint16_t>(classes_++);
    }
  }

  // Breadth-first, so that every fail target is complete before the nodes that use it; the
  // nodes are then numbered in this order.
  std::vector<int32_t> fail(count, 0);
  std::vector<int32_t> order{0};
  order.reserve(count);
  for (size_t head = 0; head < order.size(); ++head) {
    const int32_t node = order[head];
    for (const auto& e : building_[static_cast<size_t>(node)]) {
      int32_t target = 0;
      if (node != 0) {
        for (int32_t f = fail[static_cast<size_t>(node)];; f = fail[static_cast<size_t>(f)]) {
          const int32_t next = BuildChild(f, e.unit);
          if (next >= 0) {
            target = next;
            break;
          }
          if (f == 0) break;
        }
      }
      fail[static_cast<size_t>(e.target)] = target;
      kinds_[static_cast<size_t>(e.target)] |= kinds_[static_cast<size_t>(target)] & kOutputs;
      order.push_back(e.target);
    }
  }
  std::vector<int32_t> id(count);
  for (size_t n = 0; n < count; ++n) id[static_cast<size_t>(order[n])] = static_cast<int32_t>(n);

  // Full rows for the shallow nodes, where nearly every walk over chat spends its time.
  int32_t denseDepth = 0;
  for (int32_t d = kDenseDepth; d > 0; --d) {
    const auto shallow = static_cast<size_t>(std::count_if(depth_.begin(), depth_.end(), [d](int32_t x) { return x <= d; }));
    if (shallow * classes_ <= kMaxDenseEntries) {
      denseDepth = d;
      break;
    }
  }
  denseRows_ = 0;
  while (static_cast<size_t>(denseRows_) < count && depth_[static_cast<size_t>(order[static_cast<size_t>(denseRows_)])] <= denseDepth) {
    ++denseRows_;
  }
  dense_.assign(static_cast<size_t>(denseRows_) * classes_, 0);
  fail_.assign(count, 0);
  meta_.assign(count, 0);
  edgeStart_.assign(count + 1, 0);
  edgeClass_.clear();
  edgeTarget_.clear();
  for (size_t n = 0; n < count; ++n) {
    const auto old = static_cast<size_t>(order[n]);
    fail_[n] = id[static_cast<size_t>(fail[old])];
    meta_[n] = static_cast<uint32_t>(depth_[old]) << kDepthShift | kinds_[old];
    edgeStart_[n] = static_cast<int32_t>(edgeClass_.size());
    if (n < static_cast<size_t>(denseRows_)) {
      // A shallow node's fail target is shallower still, so its row is already filled.
      const size_t base = n * classes_;
      if (n != 0) {
        const size_t failBase = static_cast<size_t>(fail_[n]) * classes_;
        std::copy_n(dense_.begin() + static_cast<std::ptrdiff_t>(failBase), classes_,
                    dense_.begin() + static_cast<std::ptrdiff_t>(base));
      }
      dense_[base] = 0;
      for (const auto& e : building_[old]) dense_[base + classOf_[e.unit]] = id[static_cast<size_t>(e.target)];
      continue;
    }
    for (const auto& e : building_[old]) {
      edgeClass_.push_back(classOf_[e.unit]);
      edgeTarget_.push_back(id[static_cast<size_t>(e.target)]);
    }
  }
  edgeStart_[count] = static_cast<int32_t>(edgeClass_.size());
  building_ = {};
  kinds_ = {};
  depth_ = {};
}

TextFilterAutomaton::Verdict TextFilterAutomaton::Walk(std::u16string_view word, bool cyrillic, bool partial) const {
  Verdict verdict;
  if (word.empty() || empty()) return verdict;
  const int shift = cyrillic ? kCyrillicShift : 0;
  const auto startsWith = static_cast<uint16_t>(kStartsWith << shift);
  const auto anywhere = static_cast<uint16_t>(kContains << shift);
  const auto endsWith = static_cast<uint16_t>(kEndsWith << shift);
  const auto literal = static_cast<uint16_t>(kLiteral << shift);
  int32_t node = 0;
  bool fromStart = true;  // every unit so far went down from the root: the node spells the word's start
  for (size_t i = 0; i < word.size(); ++i) {
    node = Step(node, word[i]);
    const uint16_t kinds = KindsAt(node);
    verdict.literal = verdict.literal || (kinds & literal);
    fromStart = fromStart && DepthAt(node) == static_cast<int32_t>(i + 1);
    if (partial) {
      if ((kinds & anywhere) || (fromStart && (kinds & startsWith))) {
        verdict.pattern = true;
        return verdict;
      }
    } else if (!fromStart) {
      return verdict;  // only a whole entry can match now, and none spells this start
    }
  }
  const uint16_t kinds = KindsAt(node);
  verdict.exact = fromStart && (kinds & kExact);
  verdict.stretchable = fromStart && (kinds & kStretchable);
  verdict.pattern = partial && (kinds & endsWith);
  return verdict;
}

}  // namespace Censorship
