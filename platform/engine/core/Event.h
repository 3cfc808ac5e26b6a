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
    if (!handlers_ || handlers_->empty()) return;
    // The list as it is now; a change made while it runs writes a new list.
    const std::shared_ptr<const List> snapshot = handlers_;
    // An owner may be destroyed by an earlier handler of this very raise.
    for (auto& entry : *snapshot)
      if (entry->Live()) entry->handler(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

  bool empty() const {
    DropDead();
    return !handlers_ || handlers_->empty();
  }
  int count() const {
    DropDead();
    return handlers_ ? static_cast<int>(handlers_->size()) : 0;
  }
  void Clear() { handlers_.reset(); }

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
  using List = std::vector<std::shared_ptr<const Entry>>;

  // The list to change: this event's own, or a copy when a raise under way still walks it.
  List& Writable() const {
    if (!handlers_) handlers_ = std::make_shared<List>();
    else if (handlers_.use_count() > 1) handlers_ = std::make_shared<List>(*handlers_);
    return *handlers_;
  }
  void Push(Key key, Handler handler, const std::shared_ptr<detail::Lifetime>& owner) {
    DropDead();
    Writable().push_back(std::make_shared<const Entry>(Entry{key, std::move(handler), owner != nullptr, owner}));
  }
  // Never after a handler ran: the event itself may have died with its object.
  void DropDead() const {
    const auto dead = [](const auto& entry) { return !entry->Live(); };
    if (!handlers_ || std::none_of(handlers_->begin(), handlers_->end(), dead)) return;
    std::erase_if(Writable(), dead);
  }
  void Erase(const Key& key) {
    DropDead();  // a new object may sit where a dead owner was
    if (!handlers_) return;
    const auto matches = [&](const auto& entry) { return entry->key == key; };
    if (std::none_of(handlers_->begin(), handlers_->end(), matches)) return;
    List& list = Writable();
    auto it = std::find_if(list.rbegin(), list.rend(), matches);
    list.erase(std::next(it).base());
  }

  void EraseEvery(const Key& key) {
    DropDead();
    if (!handlers_) return;
    std::erase_if(Writable(), [&](const auto& entry) { return entry->key == key; });
  }

  // Shared with the raises under way, which walk the list as it was when they began, so a
  // raise copies nothing (copy on write).
  mutable std::shared_ptr<List> handlers_;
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
