/*
 * Values are appended at the back and read through one cursor; a call in the wrong mode adds
 * nothing or yields none.
 */
#include "engine/net/NetworkStream.h"

namespace engine::net {

void NetworkStream::SendNext(NetworkValue value) {
  if (writing_) values_.push_back(std::move(value));
}

NetworkValue NetworkStream::ReceiveNext() {
  if (writing_ || read_ >= values_.size()) return {};
  return values_[read_++];
}

const NetworkValue* NetworkStream::PeekNext() const {
  if (writing_ || read_ >= values_.size()) return nullptr;
  return &values_[read_];
}

}  // namespace engine::net
