#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/math/Bounds.h"

namespace engine::detail {

/// Sweep and prune over one axis: boxes sorted by their low end on the axis of widest spread, kept
/// sorted from step to step by an insertion sort (the order barely changes, so it is close to linear).
/// Boxes longer than kLargeExtent along the axis (a road, a ground plane) would make every sweep long,
/// so they sit in a short list that is checked against everything.
/// `id` breaks ties, so the order, and so the order pairs come out in, never depends on addresses.
template <class T>
class BroadPhase {
 public:
  static constexpr float kLargeExtent = 100.0f;

  struct Entry {
    Bounds box;
    T* value;
    int id;
  };

  /// Starts over with these entries (their boxes as they are now).
  void Rebuild(const std::vector<Entry>& entries) {
    axis_ = PreferredAxis(entries.size(), [&](size_t i) -> const Bounds& { return entries[i].box; });
    proxies_.clear();
    large_.clear();
    for (const Entry& e : entries) {
      Proxy p = Make(e);
      if (p.hi - p.lo > kLargeExtent)
        large_.push_back(p);
      else
        proxies_.push_back(p);
    }
    Sort();
  }

  /// Every entry's box moved: boxOf(value) gives the new one. False when the sweep axis or the large
  /// list should change, which takes a Rebuild.
  template <class BoxOf>
  bool Refresh(BoxOf&& boxOf) {
    for (Proxy& p : proxies_) {
      p = Make({boxOf(p.entry.value), p.entry.value, p.entry.id});
      if (p.hi - p.lo > kLargeExtent) return false;
    }
    for (Proxy& p : large_) {
      p = Make({boxOf(p.entry.value), p.entry.value, p.entry.id});
      if (p.hi - p.lo <= kLargeExtent) return false;
    }
    size_t n = proxies_.size();
    auto box = [&](size_t i) -> const Bounds& { return i < n ? proxies_[i].entry.box : large_[i - n].entry.box; };
    if (PreferredAxis(n + large_.size(), box) != axis_) return false;
    Sort();
    return true;
  }

  /// One entry moved; `slot` is what Placed last reported for it. False when it needs a Rebuild.
  bool Move(int slot, const T* value, const Bounds& box) {
    float lo = box.min()[axis_], hi = box.max()[axis_];
    if (slot < 0) {
      for (Proxy& p : large_)
        if (p.entry.value == value) {
          if (hi - lo <= kLargeExtent) return false;
          p = Make({box, p.entry.value, p.entry.id});
          return true;
        }
      return false;
    }
    if (slot >= static_cast<int>(proxies_.size()) || hi - lo > kLargeExtent) return false;
    Proxy& p = proxies_[static_cast<size_t>(slot)];
    if (p.entry.value != value) return false;
    p = Make({box, p.entry.value, p.entry.id});
    maxExtent_ = std::max(maxExtent_, hi - lo);
    unsorted_ = true;
    return true;
  }

  /// Restores the order after Moves (queries and pairs need it); true when it sorted, which
  /// changes the slots Placed reports.
  bool SortIfMoved() {
    if (!unsorted_) return false;
    Sort();
    return true;
  }

  /// Where each value sits, for Move: f(value, slot), slot -1 for the large list.
  template <class F>
  void Placed(F&& f) const {
    for (size_t i = 0; i < proxies_.size(); ++i) f(proxies_[i].entry.value, static_cast<int>(i));
    for (const Proxy& p : large_) f(p.entry.value, -1);
  }

  /// Each unordered pair of intersecting boxes once.
  template <class F>
  void ForEachPair(F&& visit) const {
    for (size_t i = 0; i < proxies_.size(); ++i) {
      const Proxy& pi = proxies_[i];
      for (size_t j = i + 1; j < proxies_.size() && proxies_[j].lo <= pi.hi; ++j)
        if (Touch(pi, proxies_[j].min, proxies_[j].max)) visit(pi.entry.value, proxies_[j].entry.value);
      for (const Proxy& l : large_)
        if (Touch(pi, l.min, l.max)) visit(pi.entry.value, l.entry.value);
    }
    for (size_t i = 0; i < large_.size(); ++i)
      for (size_t j = i + 1; j < large_.size(); ++j)
        if (Touch(large_[i], large_[j].min, large_[j].max)) visit(large_[i].entry.value, large_[j].entry.value);
  }

  /// Each entry whose box intersects the area.
  template <class F>
  void Query(const Bounds& area, F&& visit) const {
    const Vector3 min = area.min(), max = area.max();
    float lo = min[axis_], hi = max[axis_];
    auto end = proxies_.begin() + (std::upper_bound(los_.begin(), los_.end(), hi) - los_.begin());
    for (auto it = end; it != proxies_.begin();) {
      --it;
      if (it->lo < lo - maxExtent_) break;
      if (it->hi >= lo && Touch(*it, min, max)) visit(it->entry.value);
    }
    for (const Proxy& p : large_)
      if (Touch(p, min, max)) visit(p.entry.value);
  }

  void Clear() {
    proxies_.clear();
    los_.clear();
    large_.clear();
    unsorted_ = false;
  }

 private:
  // The box's corners are kept beside it, so an overlap test is six comparisons: they are the very
  // values Bounds::Intersects works out.
  struct Proxy {
    float lo, hi;  // on the sweep axis
    Vector3 min, max;
    Entry entry;
  };

  Proxy Make(const Entry& e) const {
    Vector3 min = e.box.min(), max = e.box.max();
    return {min[axis_], max[axis_], min, max, e};
  }
  /// Bounds::Intersects on the kept corners.
  static bool Touch(const Proxy& a, const Vector3& min, const Vector3& max) {
    return a.min.x <= max.x && a.max.x >= min.x && a.min.y <= max.y && a.max.y >= min.y && a.min.z <= max.z &&
           a.max.z >= min.z;
  }

  template <class BoxAt>
  int PreferredAxis(size_t count, BoxAt&& boxAt) const {
    if (count < 2) return axis_;
    double sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
    for (size_t k = 0; k < count; ++k)
      for (int i = 0; i < 3; ++i) {
        double v = boxAt(k).center[i];
        sum[i] += v;
        sq[i] += v * v;
      }
    double n = static_cast<double>(count), best = -1;
    int axis = axis_;
    for (int i = 0; i < 3; ++i) {
      double var = sq[i] / n - (sum[i] / n) * (sum[i] / n);
      // Switching costs a full re-sort, so only switch for a clearly better spread.
      if (i == axis_) var *= 1.5;
      if (var > best) {
        best = var;
        axis = i;
      }
    }
    return axis;
  }

  void Sort() {
    auto less = [](const Proxy& x, const Proxy& y) { return x.lo < y.lo || (x.lo == y.lo && x.entry.id < y.entry.id); };
    for (size_t i = 1; i < proxies_.size(); ++i) {
      Proxy p = proxies_[i];
      size_t j = i;
      while (j > 0 && less(p, proxies_[j - 1])) {
        proxies_[j] = proxies_[j - 1];
        --j;
      }
      proxies_[j] = p;
    }
    maxExtent_ = 0;
    los_.resize(proxies_.size());
    for (size_t i = 0; i < proxies_.size(); ++i) {
      maxExtent_ = std::max(maxExtent_, proxies_[i].hi - proxies_[i].lo);
      los_[i] = proxies_[i].lo;
    }
    unsorted_ = false;
  }

  std::vector<Proxy> proxies_;
  std::vector<float> los_;  // the proxies' low ends, packed for the queries' search
  std::vector<Proxy> large_;
  int axis_ = 2;
  float maxExtent_ = 0;
  bool unsorted_ = false;
};

}  // namespace engine::detail
