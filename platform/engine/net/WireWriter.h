#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/net/NetworkPropertyTable.h"
#include "engine/net/NetworkValue.h"

namespace engine::net {

/// Writes the bytes one peer sends another: values with a type tag, little-endian, lengths as
/// 32-bit counts. WireReader reads them back.
class WireWriter {
 public:
  void WriteByte(uint8_t value) { bytes_.push_back(value); }
  void WriteInt(int32_t value);
  void WriteLong(int64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  void WriteString(std::string_view value);
  void WriteValue(const NetworkValue& value);
  void WriteValues(const NetworkArgs& values);
  /// A property table; a nickname, when given, travels under the byte key 255.
  void WriteTable(const NetworkPropertyTable& table, const std::string* nickname = nullptr);

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  void WriteCount(std::size_t count);

  std::vector<uint8_t> bytes_;
};

/// Type tags of the wire form, stable because peers of other builds read them.
enum class WireTag : uint8_t {
  None = 0,
  Bool = 1,
  Byte = 2,
  Int = 3,
  Long = 4,
  Float = 5,
  Double = 6,
  String = 7,
  Vector3 = 8,
  Quaternion = 9,
  Bytes = 10,
  IntArray = 11,
  FloatArray = 12,
  StringArray = 13,
};

/// Key tags of a property table entry.
enum class WireKey : uint8_t { Text = 0, Byte = 1 };

}  // namespace engine::net
