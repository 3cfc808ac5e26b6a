#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Reset.h"

namespace engine {

/// A multicast event with the base library's delegate semantics: handlers run in subscription
/// order; the same handler added twice runs twice and Remove takes out the last one added; a
/// member handler is identified by its owner and method; a raise calls the handlers subscribed
/// when it began, so changes during a raise apply from the next one.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  /// Subscribes `owner->method`.
  template <class C, class R, class... P>
  void Add(C* owner, R (C::*method)(P...)) {
    Push(KeyOf(owner, method), [owner, method](Args... args) { (owner->*method)(args...); });
  }
  template <class C, class R, class... P>
  void Remove(C* owner, R (C::*method)(P...)) {
    Erase(KeyOf(owner, method));
  }
  /// Subscribes a free function.
  void Add(void (*function)(Args...)) { Push(KeyOf(nullptr, function), function); }
  void Remove(void (*function)(Args...)) { Erase(KeyOf(nullptr, function)); }
  /// Subscribes any callable; the returned id removes it.
  int AddHandler(Handler handler) {
    int id = nextId_++;
    Push(KeyOf(this, id), std::move(handler));
    return id;
  }
  void RemoveHandler(int id) { Erase(KeyOf(this, id)); }

  void Raise(Args... args) const {
    if (handlers_.empty()) return;
    auto snapshot = handlers_;
    for (auto& entry : snapshot) entry->handler(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

  bool empty() const { return handlers_.empty(); }
  int count() const { return static_cast<int>(handlers_.size()); }
  void Clear() { handlers_.clear(); }

 private:
  struct Key {
    const void* owner = nullptr;
    std::array<unsigned char, 32> bytes{};
    bool operator==(const Key& other) const { return owner == other.owner && bytes == other.bytes; }
  };
  struct Entry {
    Key key;
    Handler handler;
  };

  template <class M>
  static Key KeyOf(const void* owner, const M& method) {
    static_assert(sizeof(M) <= 32);
    Key key;
    key.owner = owner;
    std::memcpy(key.bytes.data(), &method, sizeof(M));
    return key;
  }
  void Push(Key key, Handler handler) {
    handlers_.push_back(std::make_shared<const Entry>(Entry{key, std::move(handler)}));
  }
  void Erase(const Key& key) {
    auto it = std::find_if(handlers_.rbegin(), handlers_.rend(),
                           [&](const auto& entry) { return entry->key == key; });
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
  }

  std::vector<std::shared_ptr<const Entry>> handlers_;
  int nextId_ = 1;
};

/// An event held in a static: a reset unsubscribes everyone.
template <class... Args>
class StaticEvent : public Event<Args...> {
 public:
  StaticEvent() {
    OnReset([this] { this->Clear(); });
  }
};

}  // namespace engine
