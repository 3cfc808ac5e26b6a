/*
 * Checks Base64 in both directions and hex parsing of a fixed size, with malformed text refused as
 * nullopt.
 */
#include "engine/text/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Hex.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Base64Test, EncodesWithPaddingAndReadsItBack) {
  // Lengths 0 to 4 cover every remainder modulo 3: one byte left over gives two padding signs, two
  // give one.
  const struct {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}};
  for (const auto& c : cases) {
    EXPECT_EQ(engine::text::ToBase64(Of(c.plain)), c.encoded);
    EXPECT_EQ(engine::text::FromBase64(c.encoded), Of(c.plain)) << c.encoded;
  }
  Bytes all(256);
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(engine::text::FromBase64(engine::text::ToBase64(all)), all);
}

TEST(Base64Test, TheDecoderRefusesAnythingButStrictBase64) {
  // Covers wrong lengths, whitespace, data after padding, misplaced padding and the URL alphabet.
  for (const char* text : {"Zg=", "Zm9vY", "Zm 9v", " Zm9v", "Zm9v\n", "Zg==Zg==", "Z=9v", "Zm9-", "Zm9_", "===="})
    EXPECT_EQ(engine::text::FromBase64(text), std::nullopt) << '"' << text << '"';
}

TEST(HexTest, ReadsExactlyTwoDigitsPerByte) {
  EXPECT_EQ(engine::text::ParseHex<2>("0aFf"), (std::array<std::uint8_t, 2>{0x0A, 0xFF}));
  // The last three have the right length of four, so they fail on a character alone.
  for (const char* text : {"0aF", "0aFf0", "0aFg", " 0aF", "0x0a"})
    EXPECT_EQ(engine::text::ParseHex<2>(text), std::nullopt) << text;
}

}  // namespace
