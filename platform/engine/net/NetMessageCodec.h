#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/net/NetMessage.h"

namespace engine::net {

/// The bytes of one NetMessage between processes: a version byte, the body's length, then every
/// field in a fixed order, each with its type tag. Decode checks every length against what is
/// left, every tag against the field's type and every enum against its range; a frame that fails
/// any check is refused whole.
class NetMessageCodec {
 public:
  /// Bumped whenever the field order or a field's type changes; other versions are refused.
  static constexpr uint8_t Version = 1;
  /// Frames longer than this are refused unread (a room snapshot with its buffer stays far below).
  static constexpr std::size_t MaxFrameBytes = 4 * 1024 * 1024;

  static std::vector<uint8_t> Encode(const NetMessage& message);
  /// The message in `frame`; nothing when the frame is malformed, of another version or has bytes left.
  static std::optional<NetMessage> Decode(std::span<const uint8_t> frame);
};

}  // namespace engine::net
