#pragma once

#include <cstddef>

#include "engine/net/NetworkValue.h"

namespace engine::net {

/// The values one view sends in one serialisation tick: written by the controller, read in
/// the same order by the others.
class NetworkStream {
 public:
  /// A stream to write into.
  NetworkStream() = default;
  /// A stream to read what arrived.
  explicit NetworkStream(NetworkArgs received) : values_(std::move(received)), writing_(false) {}

  bool IsWriting() const { return writing_; }
  bool IsReading() const { return !writing_; }
  /// Appends a value (writing streams only).
  void SendNext(NetworkValue value);
  /// The next value; none (std::monostate) once every value was read.
  NetworkValue ReceiveNext();
  /// The next value without taking it.
  const NetworkValue* PeekNext() const;
  /// The next value as a T, taken only when it is one; null otherwise (the value stays).
  template <class T>
  const T* ReceiveNextAs() {
    const NetworkValue* next = PeekNext();
    const T* value = next ? std::get_if<T>(next) : nullptr;
    if (value) ++read_;
    return value;
  }
  std::size_t Count() const { return values_.size(); }
  const NetworkArgs& Values() const { return values_; }

 private:
  NetworkArgs values_;
  std::size_t read_ = 0;
  bool writing_ = true;
};

}  // namespace engine::net
