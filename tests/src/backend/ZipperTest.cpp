/*
 * Checks gzip packing, block encryption and stream copying through round trips, damaged input and
 * the log entries left behind. The expected values come from the helpers' own output, from zlib
 * called directly, or from arithmetic on sizes. The cipher takes its key and IV from the settings,
 * so a test that wants other values calls RestartWithSettings before it encrypts or decrypts
 * again. Several tests also assert that the log stays empty, which makes silence on ordinary and
 * refused gzip input part of the contract.
 */
#include "backend/Zipper.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <sstream>

#include "TuningTestSupport.h"
#include "backend/TuningDataStore.h"

namespace {

using tuningtest::Bytes;
using tuningtest::ToBytes;
using tuningtest::ToText;
using engine::LogType;

class ZipperTest : public tuningtest::StorageTest {};

// The generator's sequence is fixed by the standard, so one seed gives the same bytes on each run
// and a failure can be repeated. Only the low 8 bits of each draw are kept.
Bytes RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(count);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Deflate data with the given window bits: 15 a zlib stream, -15 raw deflate.
Bytes Deflate(const Bytes& input, int windowBits) {
  // Zero-initialising leaves the allocator fields null, which makes zlib use its own default
  // allocator.
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // The bound needs an initialised stream. With that much room, a single deflate call with
  // Z_FINISH can reach Z_STREAM_END.
  Bytes out(deflateBound(&stream, static_cast<uLong>(input.size())));
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // The bound is an upper limit, so the buffer is cut to the bytes really written.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

TEST_F(ZipperTest, ZipWritesOneGzipMemberThatUnzipsBack) {
  const std::vector<Bytes> inputs = {
      ToBytes("{\"tuners\":[]}"),
      ToBytes(std::string(5000, 'a')),          // more than one 4096-byte chunk
      RandomBytes(100000, 1),                   // incompressible: output longer than input
      ToBytes("\xD0\xA1\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xB9 \\\" \x00 end"),
  };
  for (const Bytes& input : inputs) {
    Bytes zipped = Zipper::Zip(input);
    // A gzip member has at least a 10-byte header and an 8-byte trailer, so 18 bytes is the floor
    // even before any deflate data.
    ASSERT_GE(zipped.size(), 18u);
    EXPECT_EQ(zipped[0], 0x1F);
    EXPECT_EQ(zipped[1], 0x8B);
    EXPECT_EQ(zipped[2], 8);  // deflate
    auto back = Zipper::Unzip(zipped);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, input);
  }
}

TEST_F(ZipperTest, EmptyInputGivesEmptyOutputBothWays) {
  EXPECT_TRUE(Zipper::Zip(std::string_view()).empty());
  EXPECT_TRUE(Zipper::Zip(Bytes{}).empty());
  // Empty input is a success that holds nothing, unlike the nullopt a damaged member gives.
  EXPECT_EQ(Zipper::Unzip(Bytes{}), Bytes{});
  EXPECT_EQ(Zipper::UnzipToString(Bytes{}), std::string());
  EXPECT_TRUE(Zipper::EncryptBytes(Bytes{}).empty());
  EXPECT_TRUE(Zipper::DecryptBytes(Bytes{}).empty());
  EXPECT_TRUE(log().Entries().empty());
}

TEST_F(ZipperTest, UnzipAcceptsOnlyAWholeGzipMember) {
  const Bytes plain = ToBytes("{\"tuners\":[{\"key\":\"MPlate\",\"value\":\"{}\"}]}");
  const Bytes member = Zipper::Zip(plain);

  Bytes trailing = member;
  // The tail mixes zero bytes with the two gzip magic bytes. Neither may be taken for a second
  // member or make the first one fail.
  trailing.insert(trailing.end(), {0x00, 0x00, 0x1F, 0x8B, 0xFF});
  EXPECT_EQ(Zipper::Unzip(trailing), plain) << "bytes after the member are ignored";

  Bytes badCrc = member;
  // The trailer is a 4-byte CRC-32 followed by a 4-byte length. Size - 8 is therefore the first
  // CRC byte and size - 1 the last length byte, and one flipped bit in either must be enough for a
  // refusal.
  badCrc[badCrc.size() - 8] ^= 0x01;
  Bytes badLength = member;
  badLength[badLength.size() - 1] ^= 0x01;
  Bytes badMagic = member;
  badMagic[0] = 0x1E;
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Dropping the last 4 bytes removes only the length field: the data and CRC are complete, and
  // the member must still be refused.
  const std::vector<Case> rejected = {
      {"zlib stream", Deflate(plain, 15)},
      {"raw deflate", Deflate(plain, -15)},
      {"cut short", Bytes(member.begin(), member.end() - 4)},
      {"header only", Bytes(member.begin(), member.begin() + 10)},
      {"one byte", Bytes{0x1F}},
      {"bad crc", badCrc},
      {"bad length", badLength},
      {"bad magic", badMagic},
      {"plain text", plain},
  };
  for (const Case& c : rejected) {
    EXPECT_FALSE(Zipper::Unzip(c.bytes).has_value()) << c.name;
    EXPECT_FALSE(Zipper::UnzipToString(c.bytes).has_value()) << c.name;
    // Unzipping the good member after each bad one would reveal inflate state carried over from
    // the failure.
    EXPECT_EQ(Zipper::Unzip(member), plain) << "a refused member leaves nothing for the next: " << c.name;
  }
  EXPECT_TRUE(log().Entries().empty()) << "the caller decides what to log";
}

TEST_F(ZipperTest, UnzipRefusesMembersThatInflatePastTheLimit) {
  // One byte over the limit. Zeros deflate to a tiny member, so the refusal has to come from the
  // inflated size and not from the size of the input.
  Bytes huge(Zipper::kMaxUnzippedSize + 1, 0);
  Bytes zipped = Zipper::Zip(huge);
  EXPECT_LT(zipped.size(), 100000u);
  EXPECT_FALSE(Zipper::Unzip(zipped).has_value());

  huge.resize(Zipper::kMaxUnzippedSize / 2);
  auto back = Zipper::Unzip(Zipper::Zip(huge));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->size(), huge.size());
}

TEST_F(ZipperTest, UnzipToStringReplacesInvalidUtf8) {
  const Bytes bytes = ToBytes("ok \xD0\xA1 \xFF bad \xE2\x82 cut");
  // 0xFF can never start a character and becomes one U+FFFD (EF BF BD). E2 82 is a three-byte
  // character missing its last byte, and the pair becomes one replacement, not two. The valid D0
  // A1 passes through unchanged.
  EXPECT_EQ(Zipper::UnzipToString(Zipper::Zip(bytes)), "ok \xD0\xA1 \xEF\xBF\xBD bad \xEF\xBF\xBD cut");
}

TEST_F(ZipperTest, CipherRoundTripsAndPadsToWholeBlocks) {
  for (std::size_t size : {1u, 15u, 16u, 17u, 4096u}) {
    Bytes message = RandomBytes(size, static_cast<unsigned>(size));
    Bytes enciphered = Zipper::EncryptBytes(message);
    // Padding is added even to a full block: 15 bytes give 16, 16 give 32 and 17 give 32.
    EXPECT_EQ(enciphered.size(), (size / 16 + 1) * 16) << size;
    EXPECT_EQ(Zipper::DecryptBytes(enciphered), message) << size;
  }
  EXPECT_TRUE(log().Entries().empty());
}

TEST_F(ZipperTest, DecryptOfSeventeenBytesLogsBothFailuresAndGivesNothing) {
  // 17 is not a multiple of the 16-byte block, so decryption fails with padding and again without
  // it, leaving one exception entry for each attempt.
  EXPECT_TRUE(Zipper::DecryptBytes(RandomBytes(17, 7)).empty());
  EXPECT_TRUE(log().Contains(LogType::Warning, "This file has Padding set to 'None'. Why?"));
  EXPECT_EQ(log().Count(LogType::Exception), 2);
}

TEST_F(ZipperTest, BadPaddingFallsBackToAllBlocksWithoutPadding) {
  // A message whose last plain byte is 0 never carries valid PKCS #7 padding.
  Bytes message(32, 0x41);
  message.back() = 0;
  Bytes padded = Zipper::EncryptBytes(message);
  // The 32-byte message enciphers to 48 bytes. Without the last 16, the final plain byte is the 0
  // set above, so the padding check fails and the fallback has to return both blocks whole.
  Bytes unpadded(padded.begin(), padded.begin() + 32);  // drop the padding block
  EXPECT_EQ(Zipper::DecryptBytes(unpadded), message);
  EXPECT_TRUE(log().Contains(LogType::Warning, "This file has Padding set to 'None'. Why?"));
  EXPECT_EQ(Zipper::DecryptBytes(padded), message) << "the next message starts from a clean cipher";
  EXPECT_EQ(Zipper::EncryptBytes(message), padded);
  EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(ZipperTest, BadCipherSettingsAreReportedWithoutTheirValues) {
  // The key is valid hex but too short, and the IV is not hex, so each setting fails for a
  // different reason and must be named in its own error.
  RestartWithSettings(R"({"tuning.cipherKey": "0123abcd", "tuning.cipherIv": "not hex at all, 32 characters!!"})");
  EXPECT_TRUE(Zipper::EncryptBytes(ToBytes("x")).empty());
  EXPECT_TRUE(Zipper::DecryptBytes(Bytes(16, 1)).empty());
  EXPECT_TRUE(log().Contains(LogType::Error, "tuning.cipherKey"));
  EXPECT_TRUE(log().Contains(LogType::Error, "tuning.cipherIv"));
  // Every entry is searched, not just the two errors, because key material must not reach the log
  // by any route.
  for (const auto& entry : log().Entries()) {
    EXPECT_EQ(entry.message.find("0123abcd"), std::string::npos);
    EXPECT_EQ(entry.message.find("not hex"), std::string::npos);
  }
}

TEST_F(ZipperTest, OtherCipherSettingsTakeEffectAtFirstUse) {
  const Bytes message = ToBytes("same message");
  const Bytes withDefaults = Zipper::EncryptBytes(message);
  // 64 hex digits make a 32-byte key. The default key has already been used above, so a key kept
  // across the restart would give equal output and fail the next check.
  RestartWithSettings(R"({"tuning.cipherKey": ")" + std::string(64, 'a') + R"("})");
  const Bytes withOtherKey = Zipper::EncryptBytes(message);
  EXPECT_NE(withOtherKey, withDefaults);
  EXPECT_EQ(Zipper::DecryptBytes(withOtherKey), message);
}

TEST_F(ZipperTest, CopyToCopiesEverythingInChunks) {
  // 12293 bytes make three full 4096-byte chunks and a remainder of 5, so losing the short last
  // read would show.
  const std::string text = ToText(RandomBytes(3 * 4096 + 5, 3));
  std::istringstream source(text);
  std::ostringstream destination;
  Zipper::CopyTo(source, destination);
  EXPECT_EQ(destination.str(), text);
}

}  // namespace
