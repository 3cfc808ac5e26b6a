#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/net/NetworkPropertyTable.h"
#include "engine/net/NetworkValue.h"

namespace engine::net {

/// A property table as it came off the wire: the custom entries and, when the sender put one
/// under the byte key 255, the nickname.
struct WireTable {
  NetworkPropertyTable properties;
  std::optional<std::string> nickname;
};

/// Reads what WireWriter wrote, from bytes another peer sent: every length is checked against
/// what is left, every tag against the known ones. A failed read leaves the reader failed and
/// every later read returns nothing.
class WireReader {
 public:
  explicit WireReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::optional<uint8_t> ReadByte();
  std::optional<int32_t> ReadInt();
  std::optional<int64_t> ReadLong();
  std::optional<float> ReadFloat();
  std::optional<double> ReadDouble();
  std::optional<std::string> ReadString();
  std::optional<NetworkValue> ReadValue();
  std::optional<NetworkArgs> ReadValues();
  /// A property table; entries of types a table cannot hold and unknown byte keys fail the read.
  std::optional<WireTable> ReadTable();

  bool failed() const { return failed_; }
  bool AtEnd() const { return !failed_ && offset_ == bytes_.size(); }
  /// Bytes not read yet; 0 once failed.
  std::size_t Remaining() const { return failed_ ? 0 : bytes_.size() - offset_; }

  /// The whole input as one list of values, or nothing when it is malformed or has bytes left.
  static std::optional<NetworkArgs> Values(std::span<const uint8_t> bytes);
  /// The whole input as one table, or nothing when it is malformed or has bytes left.
  static std::optional<WireTable> Table(std::span<const uint8_t> bytes);

 private:
  bool Take(std::size_t count);
  std::optional<std::size_t> ReadCount(std::size_t minBytesEach);
  template <class T, class Read>
  std::optional<std::vector<T>> ReadArray(std::size_t minBytesEach, Read read);

  std::span<const uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool failed_ = false;
};

}  // namespace engine::net
