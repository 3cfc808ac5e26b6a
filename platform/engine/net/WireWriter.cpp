/*
 * Appends values to one growing buffer, in the layout WireReader expects. WriteValue puts a type
 * tag before each payload, while the primitive writes add no tag, so a caller using them directly
 * must read back in the same order. Lists and tables start with their entry count, and each table
 * entry is a key tag, a key and a tagged value.
 */
#include "engine/net/WireWriter.h"

#include <bit>
#include <limits>

#include "engine/net/RoomPlayer.h"

namespace engine::net {

// Lowest byte first: 300 becomes 2C 01 00 00. Shifting the unsigned copy keeps negative values
// exact, so -2 becomes FE FF FF FF.
void WireWriter::WriteInt(int32_t value) {
  auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void WireWriter::WriteLong(int64_t value) {
  auto u = static_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Sends the bit pattern, not a converted number: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
void WireWriter::WriteFloat(float value) { WriteInt(static_cast<int32_t>(std::bit_cast<uint32_t>(value))); }

void WireWriter::WriteDouble(double value) { WriteLong(static_cast<int64_t>(std::bit_cast<uint64_t>(value))); }

void WireWriter::WriteCount(std::size_t count) {
  // Nothing we send comes near 2^31 entries; clamp so the count can never wrap negative.
  constexpr std::size_t limit = std::numeric_limits<int32_t>::max();
  WriteInt(static_cast<int32_t>(count > limit ? limit : count));
}

// The count is in bytes and no terminator follows: "ab" takes six bytes, an empty string four.
void WireWriter::WriteString(std::string_view value) {
  WriteCount(value.size());
  bytes_.insert(bytes_.end(), value.begin(), value.end());
}

void WireWriter::WriteValue(const NetworkValue& value) {
  std::visit(
      [this](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          WriteByte(static_cast<uint8_t>(WireTag::None));
        } else if constexpr (std::is_same_v<T, bool>) {
          WriteByte(static_cast<uint8_t>(WireTag::Bool));
          WriteByte(v ? 1 : 0);
        } else if constexpr (std::is_same_v<T, uint8_t>) {
          WriteByte(static_cast<uint8_t>(WireTag::Byte));
          WriteByte(v);
        } else if constexpr (std::is_same_v<T, int32_t>) {
          WriteByte(static_cast<uint8_t>(WireTag::Int));
          WriteInt(v);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          WriteByte(static_cast<uint8_t>(WireTag::Long));
          WriteLong(v);
        } else if constexpr (std::is_same_v<T, float>) {
          WriteByte(static_cast<uint8_t>(WireTag::Float));
          WriteFloat(v);
        } else if constexpr (std::is_same_v<T, double>) {
          WriteByte(static_cast<uint8_t>(WireTag::Double));
          WriteDouble(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          WriteByte(static_cast<uint8_t>(WireTag::String));
          WriteString(v);
        } else if constexpr (std::is_same_v<T, Vector3>) {
          WriteByte(static_cast<uint8_t>(WireTag::Vector3));
          WriteFloat(v.x);
          WriteFloat(v.y);
          WriteFloat(v.z);
        } else if constexpr (std::is_same_v<T, Quaternion>) {
          WriteByte(static_cast<uint8_t>(WireTag::Quaternion));
          WriteFloat(v.x);
          WriteFloat(v.y);
          WriteFloat(v.z);
          WriteFloat(v.w);
        } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
          WriteByte(static_cast<uint8_t>(WireTag::Bytes));
          WriteCount(v.size());
          // Elements of an array carry no tags of their own; the array's tag already fixes their
          // type.
          bytes_.insert(bytes_.end(), v.begin(), v.end());
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
          WriteByte(static_cast<uint8_t>(WireTag::IntArray));
          WriteCount(v.size());
          for (int32_t i : v) WriteInt(i);
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
          WriteByte(static_cast<uint8_t>(WireTag::FloatArray));
          WriteCount(v.size());
          for (float f : v) WriteFloat(f);
        } else {
          // A type added to NetworkValue without a branch above stops the build here instead of
          // going out as a string array.
          static_assert(std::is_same_v<T, std::vector<std::string>>);
          WriteByte(static_cast<uint8_t>(WireTag::StringArray));
          WriteCount(v.size());
          for (const auto& s : v) WriteString(s);
        }
      },
      value);
}

// An empty list still writes its count, four zero bytes.
void WireWriter::WriteValues(const NetworkArgs& values) {
  WriteCount(values.size());
  for (const auto& v : values) WriteValue(v);
}

void WireWriter::WriteTable(const NetworkPropertyTable& table, const std::string* nickname) {
  // The nickname counts as an entry: two properties and a nickname give 3. A pointer to an empty
  // string still adds one; only null leaves it out.
  WriteCount(static_cast<std::size_t>(table.Count()) + (nickname ? 1 : 0));
  if (nickname) {
    WriteByte(static_cast<uint8_t>(WireKey::Byte));
    WriteByte(RoomPlayer::NicknameKey);
    // Goes through WriteValue because ReadTable expects a string tag after the nickname key too.
    WriteValue(NetworkValue(*nickname));
  }
  for (const auto& [key, value] : table) {
    WriteByte(static_cast<uint8_t>(WireKey::Text));
    WriteString(key);
    // Rewrapping as a NetworkValue gives properties the same tags as ordinary values, so ReadValue
    // can read both.
    std::visit([this](const auto& v) { WriteValue(NetworkValue(v)); }, value);
  }
}

}  // namespace engine::net
