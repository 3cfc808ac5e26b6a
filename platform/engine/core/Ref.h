#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// A handle to an engine object that reads as null once the object is destroyed.
/// Keep these across frames, never raw pointers.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : pointer_(object) {
    if (object) lifetime_ = static_cast<const Object*>(object)->lifetime();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  /// The object, or null when none was set or it has been destroyed.
  T* get() const { return lifetime_ && lifetime_->object ? pointer_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    pointer_ = nullptr;
    lifetime_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* pointer_ = nullptr;
  std::shared_ptr<detail::Lifetime> lifetime_;
};

/// True when the pointer is null or the handle's object is gone.
template <class T>
bool IsNull(const Ref<T>& ref) {
  return !ref;
}

}  // namespace engine
