#pragma once

#include <cstddef>
#include <utility>
#include <vector>

/// A first-in first-out queue that keeps its storage: idle cars cycling through it allocate
/// nothing once it has held its most cars (a deque frees and takes blocks as its ends move).
template <typename T>
class TrafficCarQueue {
 public:
  bool empty() const { return head_ == items_.size(); }
  std::size_t size() const { return items_.size() - head_; }
  const T& front() const { return items_[head_]; }

  void pop_front() {
    items_[head_] = T{};
    if (++head_ == items_.size()) {
      items_.clear();
      head_ = 0;
    }
  }

  /// Makes room for one more car of the queue's kind, made now, so that its return to the queue
  /// never grows the storage in a later frame.
  void ReserveForNewCar() { items_.reserve(++carsMade_); }

  template <typename... Args>
  void emplace_back(Args&&... args) {
    // Slide the live part down before the storage would grow; the slots in front are free.
    if (head_ > 0 && items_.size() == items_.capacity()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    items_.emplace_back(std::forward<Args>(args)...);
  }

 private:
  std::vector<T> items_;
  std::size_t head_ = 0;
  std::size_t carsMade_ = 0;
};
