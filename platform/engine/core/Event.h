#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reset.h"

namespace engine {

/// A multicast event with the base library's delegate semantics: handlers run in subscription
/// order; the same handler added twice runs twice and Remove takes out the last one added; a
/// member handler is identified by its owner and method; a raise calls the handlers subscribed
/// when it began, so changes during a raise apply from the next one. A handler whose owner (an
/// engine object) has been destroyed is never called again and is dropped.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  /// Subscribes `owner->method`.
  template <class C, class R, class... P>
  void Add(C* owner, R (C::*method)(P...)) {
    Push(KeyOf(owner, method), [owner, method](Args... args) { (owner->*method)(args...); }, TokenOf(owner));
  }
  template <class C, class R, class... P>
  void Remove(C* owner, R (C::*method)(P...)) {
    Erase(KeyOf(owner, method));
  }
  /// Subscribes a free function.
  void Add(void (*function)(Args...)) { Push(KeyOf(nullptr, function), function, nullptr); }
  void Remove(void (*function)(Args...)) { Erase(KeyOf(nullptr, function)); }
  /// Subscribes any callable; the returned id removes it.
  int AddHandler(Handler handler) { return AddHandler(nullptr, std::move(handler)); }
  /// The same, for a callable that uses `owner`: it is skipped once the owner is destroyed.
  int AddHandler(const Object* owner, Handler handler) {
    int id = nextId_++;
    Push(KeyOf(this, id), std::move(handler), owner ? owner->lifetime() : nullptr);
    return id;
  }
  void RemoveHandler(int id) { Erase(KeyOf(this, id)); }

  void Raise(Args... args) const {
    DropDead();
    if (handlers_.empty()) return;
    auto snapshot = handlers_;
    // An owner may be destroyed by an earlier handler of this very raise.
    for (auto& entry : snapshot)
      if (entry->Live()) entry->handler(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

  bool empty() const {
    DropDead();
    return handlers_.empty();
  }
  int count() const {
    DropDead();
    return static_cast<int>(handlers_.size());
  }
  void Clear() { handlers_.clear(); }

 protected:
  /// Removes every subscription of the member handler, not only the last one.
  template <class C, class R, class... P>
  void RemoveEvery(C* owner, R (C::*method)(P...)) {
    EraseEvery(KeyOf(owner, method));
  }
  void RemoveEvery(void (*function)(Args...)) { EraseEvery(KeyOf(nullptr, function)); }

 private:
  struct Key {
    const void* owner = nullptr;
    std::array<unsigned char, 32> bytes{};
    bool operator==(const Key& other) const { return owner == other.owner && bytes == other.bytes; }
  };
  struct Entry {
    Key key;
    Handler handler;
    bool owned = false;
    std::weak_ptr<detail::Lifetime> owner;
    bool Live() const {
      if (!owned) return true;
      auto token = owner.lock();
      return token && token->object;
    }
  };

  template <class M>
  static Key KeyOf(const void* owner, const M& method) {
    static_assert(sizeof(M) <= 32);
    Key key;
    key.owner = owner;
    std::memcpy(key.bytes.data(), &method, sizeof(M));
    return key;
  }
  template <class C>
  static std::shared_ptr<detail::Lifetime> TokenOf(C* owner) {
    if constexpr (std::is_base_of_v<Object, C>)
      return owner ? static_cast<const Object*>(owner)->lifetime() : nullptr;
    else
      return nullptr;
  }
  void Push(Key key, Handler handler, const std::shared_ptr<detail::Lifetime>& owner) {
    DropDead();
    handlers_.push_back(std::make_shared<const Entry>(Entry{key, std::move(handler), owner != nullptr, owner}));
  }
  // Never after a handler ran: the event itself may have died with its object.
  void DropDead() const {
    std::erase_if(handlers_, [](const auto& entry) { return !entry->Live(); });
  }
  void Erase(const Key& key) {
    DropDead();  // a new object may sit where a dead owner was
    auto it = std::find_if(handlers_.rbegin(), handlers_.rend(),
                           [&](const auto& entry) { return entry->key == key; });
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
  }

  void EraseEvery(const Key& key) {
    DropDead();
    std::erase_if(handlers_, [&](const auto& entry) { return entry->key == key; });
  }

  mutable std::vector<std::shared_ptr<const Entry>> handlers_;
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
