#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::render {

class RasterCommands;

/// A pass's render function. Captures of up to `InlineSize` bytes are held in place, so a pass
/// that sets its function every frame allocates nothing; larger ones go to the heap. Move-only.
class RenderFunc {
 public:
  static constexpr std::size_t InlineSize = 128;

  RenderFunc() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, RenderFunc> &&
                                              std::is_invocable_v<std::decay_t<F>&, RasterCommands&>>>
  RenderFunc(F&& f) {  // NOLINT: converts from any callable, as std::function does
    using D = std::decay_t<F>;
    if constexpr (sizeof(D) <= InlineSize && alignof(D) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<D>) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
      ops_ = &InlineOps<D>;
    } else {
      ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(f)));
      ops_ = &HeapOps<D>;
    }
  }
  RenderFunc(RenderFunc&& other) noexcept { Take(other); }
  RenderFunc& operator=(RenderFunc&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }
  RenderFunc(const RenderFunc&) = delete;
  RenderFunc& operator=(const RenderFunc&) = delete;
  ~RenderFunc() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()(RasterCommands& commands) { ops_->call(buffer_, commands); }
  void Reset() {
    if (ops_) ops_->destroy(buffer_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    void (*call)(void* self, RasterCommands& commands);
    // Moves the held function from `from` into the empty `to` and ends the one in `from`.
    void (*relocate)(void* from, void* to);
    void (*destroy)(void* self);
  };
  template <class D>
  static constexpr Ops InlineOps{
      [](void* self, RasterCommands& commands) { (*static_cast<D*>(self))(commands); },
      [](void* from, void* to) {
        ::new (to) D(std::move(*static_cast<D*>(from)));
        static_cast<D*>(from)->~D();
      },
      [](void* self) { static_cast<D*>(self)->~D(); }};
  template <class D>
  static constexpr Ops HeapOps{
      [](void* self, RasterCommands& commands) { (**static_cast<D**>(self))(commands); },
      [](void* from, void* to) { ::new (to) D*(*static_cast<D**>(from)); },
      [](void* self) { delete *static_cast<D**>(self); }};

  void Take(RenderFunc& other) {
    if (!other.ops_) return;
    other.ops_->relocate(other.buffer_, buffer_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char buffer_[InlineSize];
  const Ops* ops_ = nullptr;
};

}  // namespace engine::render
