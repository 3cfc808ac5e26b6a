#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/WireReader.h"
#include "engine/net/WireWriter.h"

namespace {

using engine::net::NetworkArgs;
using engine::net::WireReader;
using engine::net::WireTag;
using engine::net::WireWriter;

uint8_t Tag(WireTag tag) { return static_cast<uint8_t>(tag); }

// One call's values as a peer would send them: the count, then each value with its tag.
std::vector<uint8_t> Call(const NetworkArgs& values) {
  WireWriter writer;
  writer.WriteValues(values);
  return writer.Take();
}

struct Malformed {
  std::string name;
  std::function<std::vector<uint8_t>()> bytes;
};

TEST(WireReaderTest, ReadsBackAWellFormedCall) {
  NetworkArgs values{true, uint8_t{7}, int32_t{-3}, std::string("lane"), std::vector<int32_t>{1, 2}};
  auto bytes = Call(values);
  auto read = WireReader::Values(bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, values);
}

// Each input is one byte or one count away from a well-formed call; every one is refused whole.
TEST(WireReaderTest, RefusesMalformedCalls) {
  const std::vector<Malformed> cases = {
      {"a bool byte above 1",
       [] {
         auto bytes = Call({true});
         bytes.back() = 2;
         return bytes;
       }},
      {"a byte after the call's values",
       [] {
         auto bytes = Call({int32_t{5}});
         bytes.push_back(0);
         return bytes;
       }},
      {"an int array longer than the input",
       [] {
         auto bytes = Call({std::vector<int32_t>{1, 2, 3}});
         bytes.resize(bytes.size() - 4);
         return bytes;
       }},
      // Refused before anything is set aside for it: room for 2^31 strings is more than any heap.
      {"an array count no input can hold",
       [] {
         WireWriter writer;
         writer.WriteInt(1);
         writer.WriteByte(Tag(WireTag::StringArray));
         writer.WriteInt(INT_MAX);
         writer.WriteString("a");
         return writer.Take();
       }},
      {"a negative string length",
       [] {
         WireWriter writer;
         writer.WriteInt(1);
         writer.WriteByte(Tag(WireTag::String));
         writer.WriteInt(-1);
         return writer.Take();
       }},
      {"an unknown tag",
       [] {
         WireWriter writer;
         writer.WriteInt(1);
         writer.WriteByte(200);
         return writer.Take();
       }},
  };
  for (const auto& c : cases) {
    auto bytes = c.bytes();
    EXPECT_FALSE(WireReader::Values(bytes).has_value()) << c.name;
  }
}

// The reader sees only its span: the bytes that follow it in memory, which would complete the
// array, are never read.
TEST(WireReaderTest, NeverReadsPastItsInput) {
  auto whole = Call({std::vector<int32_t>{10, 20}});
  std::span<const uint8_t> shortened(whole.data(), whole.size() - 4);
  WireReader reader(shortened);
  EXPECT_FALSE(reader.ReadValues().has_value());
  EXPECT_TRUE(reader.failed());
}

TEST(WireReaderTest, AFailureIsSticky) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
  std::span<const uint8_t> shortened(bytes.data(), 3);
  WireReader reader(shortened);
  EXPECT_FALSE(reader.ReadInt().has_value());
  // Three bytes are still there, yet nothing more is read once the reader has failed.
  EXPECT_FALSE(reader.ReadByte().has_value());
  EXPECT_FALSE(reader.ReadValue().has_value());
  EXPECT_TRUE(reader.failed());
  EXPECT_FALSE(reader.AtEnd());

  // A bad tag fails the same way: the valid byte after it is not handed out.
  const std::vector<uint8_t> badTag = {200, Tag(WireTag::Byte), 9};
  WireReader tagged(badTag);
  EXPECT_FALSE(tagged.ReadValue().has_value());
  EXPECT_FALSE(tagged.ReadValue().has_value());
  EXPECT_FALSE(tagged.ReadByte().has_value());
}

}  // namespace
