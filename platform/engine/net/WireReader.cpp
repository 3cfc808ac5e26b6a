/*
 * Turns bytes from another peer back into typed values, lists and property tables. The reads share
 * one offset and one failure flag: fixed-size reads ask Take for their bytes before advancing, and
 * after one failure the later reads return nothing. ReadValue chooses the reads by tag, ReadTable
 * adds keys around it, and the static Values and Table run a fresh reader and also demand that the
 * input ends where the data does.
 */
#include "engine/net/WireReader.h"

#include <bit>

#include "engine/net/RoomPlayer.h"
#include "engine/net/WireWriter.h"

namespace engine::net {

// Only checks; the caller advances offset_ afterwards. Since offset_ never passes the end, the
// subtraction cannot wrap, whereas offset_ + count could for a huge count.
bool WireReader::Take(std::size_t count) {
  if (failed_ || bytes_.size() - offset_ < count) {
    failed_ = true;
    return false;
  }
  return true;
}

std::optional<uint8_t> WireReader::ReadByte() {
  if (!Take(1)) return std::nullopt;
  return bytes_[offset_++];
}

// Low byte first: 2C 01 00 00 gives 300. Gathering in an unsigned value keeps the top byte's shift
// by 24 out of signed arithmetic.
std::optional<int32_t> WireReader::ReadInt() {
  if (!Take(4)) return std::nullopt;
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes_[offset_++]) << (8 * i);
  return static_cast<int32_t>(u);
}

std::optional<int64_t> WireReader::ReadLong() {
  if (!Take(8)) return std::nullopt;
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(bytes_[offset_++]) << (8 * i);
  return static_cast<int64_t>(u);
}

std::optional<float> WireReader::ReadFloat() {
  auto i = ReadInt();
  if (!i) return std::nullopt;
  return std::bit_cast<float>(static_cast<uint32_t>(*i));
}

std::optional<double> WireReader::ReadDouble() {
  auto l = ReadLong();
  if (!l) return std::nullopt;
  return std::bit_cast<double>(static_cast<uint64_t>(*l));
}

// minBytesEach is the smallest encoding of one element. With 10 bytes left and 4 bytes each, a
// count of 2 passes and 3 fails. Longer elements can still run out, so each is checked again as it
// is read.
std::optional<std::size_t> WireReader::ReadCount(std::size_t minBytesEach) {
  auto count = ReadInt();
  if (!count) return std::nullopt;
  // A count the rest of the input cannot hold is a lie; refuse it before reserving anything.
  if (*count < 0 || static_cast<std::size_t>(*count) * minBytesEach > bytes_.size() - offset_) {
    failed_ = true;
    return std::nullopt;
  }
  return static_cast<std::size_t>(*count);
}

std::optional<std::string> WireReader::ReadString() {
  auto size = ReadCount(1);
  if (!size || !Take(*size)) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), *size);
  offset_ += *size;
  return text;
}

template <class T, class Read>
std::optional<std::vector<T>> WireReader::ReadArray(std::size_t minBytesEach, Read read) {
  auto count = ReadCount(minBytesEach);
  if (!count) return std::nullopt;
  std::vector<T> items;
  items.reserve(*count);
  for (std::size_t i = 0; i < *count; ++i) {
    auto item = read();
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  return items;
}

// Success returns from inside the switch. Every break, and a tag that matches no case, ends at the
// bottom, which marks the reader failed even when the bytes themselves were there, as for a bool
// byte of 2.
std::optional<NetworkValue> WireReader::ReadValue() {
  auto tag = ReadByte();
  if (!tag) return std::nullopt;
  switch (static_cast<WireTag>(*tag)) {
    case WireTag::None:
      // None is a value in its own right: the optional is filled, unlike the nullopt of a failed
      // read.
      return NetworkValue{};
    case WireTag::Bool: {
      auto b = ReadByte();
      if (!b || *b > 1) break;
      return NetworkValue(*b == 1);
    }
    case WireTag::Byte:
      if (auto b = ReadByte()) return NetworkValue(*b);
      break;
    case WireTag::Int:
      if (auto i = ReadInt()) return NetworkValue(*i);
      break;
    case WireTag::Long:
      if (auto l = ReadLong()) return NetworkValue(*l);
      break;
    case WireTag::Float:
      if (auto f = ReadFloat()) return NetworkValue(*f);
      break;
    case WireTag::Double:
      if (auto d = ReadDouble()) return NetworkValue(*d);
      break;
    case WireTag::String:
      if (auto s = ReadString()) return NetworkValue(std::move(*s));
      break;
    case WireTag::Vector3: {
      // The declarators run left to right, which is the wire order. Failure sticks, so a z that
      // was read proves x and y were too.
      auto x = ReadFloat(), y = ReadFloat(), z = ReadFloat();
      if (!z) break;
      return NetworkValue(Vector3(*x, *y, *z));
    }
    case WireTag::Quaternion: {
      auto x = ReadFloat(), y = ReadFloat(), z = ReadFloat(), w = ReadFloat();
      if (!w) break;
      return NetworkValue(Quaternion(*x, *y, *z, *w));
    }
    case WireTag::Bytes:
      if (auto v = ReadArray<uint8_t>(1, [this] { return ReadByte(); })) return NetworkValue(std::move(*v));
      break;
    case WireTag::IntArray:
      if (auto v = ReadArray<int32_t>(4, [this] { return ReadInt(); })) return NetworkValue(std::move(*v));
      break;
    case WireTag::FloatArray:
      if (auto v = ReadArray<float>(4, [this] { return ReadFloat(); })) return NetworkValue(std::move(*v));
      break;
    case WireTag::StringArray:
      // Even an empty string takes the 4 bytes of its count.
      if (auto v = ReadArray<std::string>(4, [this] { return ReadString(); })) return NetworkValue(std::move(*v));
      break;
  }
  failed_ = true;
  return std::nullopt;
}

std::optional<NetworkArgs> WireReader::ReadValues() {
  // Every value takes at least its tag byte.
  return ReadArray<NetworkValue>(1, [this] { return ReadValue(); });
}

namespace {

// A table holds ints, bools, strings and string arrays only; a byte widens to an int.
std::optional<NetworkPropertyValue> AsProperty(NetworkValue value) {
  // Longs, floats, vectors and None match no branch and give nothing, which ReadTable turns into a
  // failed read.
  if (auto* i = std::get_if<int32_t>(&value)) return NetworkPropertyValue(*i);
  if (auto* b = std::get_if<uint8_t>(&value)) return NetworkPropertyValue(int32_t{*b});
  if (auto* f = std::get_if<bool>(&value)) return NetworkPropertyValue(*f);
  if (auto* s = std::get_if<std::string>(&value)) return NetworkPropertyValue(std::move(*s));
  if (auto* a = std::get_if<std::vector<std::string>>(&value)) return NetworkPropertyValue(std::move(*a));
  return std::nullopt;
}

}  // namespace

std::optional<WireTable> WireReader::ReadTable() {
  // Each entry takes a key tag, a key and a value tag.
  auto count = ReadCount(3);
  if (!count) return std::nullopt;
  WireTable table;
  for (std::size_t i = 0; i < *count; ++i) {
    auto keyTag = ReadByte();
    if (!keyTag) return std::nullopt;
    if (*keyTag == static_cast<uint8_t>(WireKey::Byte)) {
      auto key = ReadByte();
      auto value = ReadValue();
      // The name is null both when the value failed to read and when it is not a string, so one
      // test covers both.
      auto* name = value ? std::get_if<std::string>(&*value) : nullptr;
      if (!key || *key != RoomPlayer::NicknameKey || !name) {
        failed_ = true;
        return std::nullopt;
      }
      table.nickname = std::move(*name);
      continue;
    }
    if (*keyTag != static_cast<uint8_t>(WireKey::Text)) {
      failed_ = true;
      return std::nullopt;
    }
    auto key = ReadString();
    auto value = ReadValue();
    // The key needs no test of its own: had ReadString failed, ReadValue would have returned
    // nothing as well.
    if (!value) return std::nullopt;
    auto property = AsProperty(std::move(*value));
    if (!property) {
      failed_ = true;
      return std::nullopt;
    }
    table.properties.Set(*key, std::move(*property));
  }
  return table;
}

// Four zero bytes give an empty list, not a failure; a fifth byte after them gives nothing.
std::optional<NetworkArgs> WireReader::Values(std::span<const uint8_t> bytes) {
  WireReader reader(bytes);
  auto values = reader.ReadValues();
  if (!values || !reader.AtEnd()) return std::nullopt;
  return values;
}

std::optional<WireTable> WireReader::Table(std::span<const uint8_t> bytes) {
  WireReader reader(bytes);
  auto table = reader.ReadTable();
  if (!table || !reader.AtEnd()) return std::nullopt;
  return table;
}

}  // namespace engine::net
