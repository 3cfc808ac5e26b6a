#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine::render {

/// Per-camera-frame records that passes share, one of each type, made on first use and
/// dropped when the camera's frame ends.
class FrameData {
 public:
  /// The frame's T, made (value-initialised) on first use.
  template <class T>
  T& GetOrCreate() {
    auto& slot = items_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  /// Hands the frame a T kept elsewhere, replacing the frame's own; the frame drops its share
  /// when it ends, so a deleter given with the pointer runs then.
  template <class T>
  T& Set(std::shared_ptr<T> item) {
    auto& slot = items_[std::type_index(typeid(T))];
    slot = std::move(item);
    return *static_cast<T*>(slot.get());
  }
  /// The frame's T, or null when no pass made one.
  template <class T>
  T* Get() const {
    auto it = items_.find(std::type_index(typeid(T)));
    return it == items_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  bool Contains() const {
    return Get<T>() != nullptr;
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> items_;
};

}  // namespace engine::render
