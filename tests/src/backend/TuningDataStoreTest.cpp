/*
 * Checks how tuning records are stored: JSON text, then gzip, then AES-256-CBC, then Base64, with
 * reading in the reverse order. A record made with standard tools fixes the format, and round
 * trips, damaged texts and random ones test the reader around it. A read ends in one of the states
 * Record, NoRecord or Error, and the tests watch the border between the last two, because a caller
 * must be able to tell a car without tuning from one whose tuning cannot be read.
 */
#include "backend/TuningDataStore.h"

#include <gtest/gtest.h>

#include <random>

#include "TuningTestSupport.h"
#include "backend/Zipper.h"
#include "engine/data/JsonUtility.h"

namespace {

using engine::LogType;
using tuningtest::Bytes;
using tuningtest::ToBytes;
using Status = TuningDataRead::Status;

// A stored record made with the standard tools, not with this code:
//   printf '%s' "$json" > record.json     (json: kGoldenJson below)
//   gzip -c -n record.json > record.gz
//   openssl enc -aes-256-cbc -K 7c1e5a093fb2d4680e6c3a71b95f2d08c4e7a13b6f0d59e2817ac3f4b60d9e25
//       -iv e83a0f5c21b7d9467a2c5e0b13f8d6a4 -in record.gz -out record.enc
//   base64 -w0 record.enc
// Players' devices hold records like this one, so it must keep reading with the default settings.
constexpr std::string_view kGoldenStored =
    "4nbZw3KebwaPpuIG2GNhAiutCCNW3n8hP0jihrSZbUYcF3HHAuGRg+sR4w+KD16Zp3KjlsGaiUjej5+tXanJHdpRbRgwCAiPd8LM4FCcPgxTKViIB81Mr4"
    "KU8c0Q4xcm2U+OHMOd57WcW+sb42aL9v93rP8EuImZ2iAUrHaI4UFqoiBPKnlS40izGEtf8g9P0XcRNBGEU1AZMydH+uYeCUsIUxZDcbGLOtxWQ8abTQ0=";
// Must match ToJson() byte for byte, with non-ASCII letters left unescaped. The values are
// themselves JSON texts, hence the doubled escapes, and the last entry shows that an empty key and
// value are kept.
constexpr std::string_view kGoldenJson =
    R"({"tuners":[{"key":"MPlate","value":"{\"c\":\"rus2\",\"t\":\"A 042 BC 77\"}"},)"
    R"({"key":"PaintTuner","value":"{\"name\":\"Синий \\\"мет\\\"\",\"path\":\"C:\\\\paint\\\\blue\"}"},)"
    R"({"key":"","value":""}]})";

TuningData GoldenRecord() {
  return TuningData({
      {"MPlate", R"({"c":"rus2","t":"A 042 BC 77"})"},
      {"PaintTuner", R"({"name":"Синий \"мет\"","path":"C:\\paint\\blue"})"},
      {"", ""},
  });
}

class TuningDataStoreTest : public tuningtest::StorageTest {};

TEST_F(TuningDataStoreTest, TextFormIsCompactWithKeyBeforeValue) {
  EXPECT_EQ(TuningData().ToJson(), R"({"tuners":[]})");
  EXPECT_EQ(GoldenRecord().ToJson(), kGoldenJson);
}

TEST_F(TuningDataStoreTest, JsonTextIsReadByMemberName) {
  EXPECT_EQ(TuningData(kGoldenJson), GoldenRecord());
  // Member order is free, unknown members are ignored and missing ones become empty strings. Empty
  // text gives an empty record, while JSON cut off in the middle throws.
  EXPECT_EQ(TuningData(R"({"other":1,"tuners":[{"value":"v","key":"k","x":[]},{}]})"),
            TuningData({{"k", "v"}, {"", ""}}));
  EXPECT_EQ(TuningData(R"({})"), TuningData());
  EXPECT_EQ(TuningData(""), TuningData());
  EXPECT_THROW(TuningData("{\"tuners\":"), engine::JsonError);
}

TEST_F(TuningDataStoreTest, GoldenRecordMadeWithStandardToolsReadsBack) {
  TuningDataRead read = TuningDataStore::Read(kGoldenStored);
  ASSERT_EQ(read.status, Status::Record) << read.error;
  EXPECT_EQ(read.data, GoldenRecord());
  EXPECT_TRUE(log().Entries().empty());
}

// Takes the stored text apart layer by layer. Enciphering the same gzip bytes again must give the
// same result, which works because key and IV come from the settings and are not drawn per record.
// The gzip bytes are not compared with a fresh Zip, since compressors may differ in their output.
TEST_F(TuningDataStoreTest, CipherMatchesTheStandardToolByteForByte) {
  Bytes stored = *TuningDataStore::FromBase64(kGoldenStored);
  Bytes gzip = Zipper::DecryptBytes(stored);
  EXPECT_EQ(Zipper::UnzipToString(gzip), kGoldenJson);
  EXPECT_EQ(Zipper::EncryptBytes(gzip), stored);
  EXPECT_EQ(TuningDataStore::ToBase64(stored), kGoldenStored);
}

TEST_F(TuningDataStoreTest, RecordsRoundTripThroughTheStoredForm) {
  const std::vector<TuningData> records = {
      TuningData(),
      GoldenRecord(),
      TuningData({{"quotes", R"({"a":"\"\\\"","b":"\\\\"})"}, {"controls", std::string("\t\n\x01\x7F")}}),
      TuningData({{"big", std::string(20000, 'z')}, {"汉字", "🚗"}}),
  };
  for (const TuningData& record : records) {
    auto stored = TuningDataStore::Write(record);
    ASSERT_TRUE(stored.has_value());
    // Base64 with padding comes in groups of four, and the reader refuses line breaks, so the
    // writer must not insert them.
    EXPECT_EQ(stored->size() % 4, 0u);
    EXPECT_EQ(stored->find_first_of("\r\n"), std::string::npos);
    TuningDataRead read = TuningDataStore::Read(*stored);
    ASSERT_EQ(read.status, Status::Record) << read.error;
    EXPECT_EQ(read.data, record);
  }
  EXPECT_TRUE(log().Entries().empty());
}

TEST_F(TuningDataStoreTest, EmptyTextAndEmptyPlainTextAreNoRecord) {
  EXPECT_EQ(TuningDataStore::Read("").status, Status::NoRecord);
  // A record that deciphers to nothing but a gzip member of no bytes: no record either.
  EXPECT_EQ(TuningDataStore::Read(TuningDataStore::ToBase64(Zipper::EncryptBytes(Zipper::Zip("")))).status,
            Status::NoRecord);
  EXPECT_TRUE(log().Entries().empty());
}

// 17 bytes are not a multiple of the 16-byte AES block, so deciphering fails with padding and
// again without it. Both exceptions are logged, and the outcome is NoRecord, not Error.
TEST_F(TuningDataStoreTest, SeventeenByteTextLogsBothCipherFailuresAndIsNoRecord) {
  TuningDataRead read = TuningDataStore::Read(TuningDataStore::ToBase64(Bytes(17, 0x5A)));
  EXPECT_EQ(read.status, Status::NoRecord);
  EXPECT_TRUE(log().Contains(LogType::Warning, "This file has Padding set to 'None'. Why?"));
  EXPECT_EQ(log().Count(LogType::Exception), 2);
}

TEST_F(TuningDataStoreTest, RecordUnderAnotherKeyIsAnErrorForTheCaller) {
  // 64 hex digits make the 32 bytes AES-256 needs, so this key is valid but different. The restart
  // with empty settings afterwards brings the defaults back for the read.
  RestartWithSettings(R"({"tuning.cipherKey": ")" + std::string(64, '7') + R"("})");
  std::string foreign = *TuningDataStore::Write(GoldenRecord());
  RestartWithSettings("");
  TuningDataRead read = TuningDataStore::Read(foreign);
  EXPECT_EQ(read.status, Status::Error);
  EXPECT_FALSE(read.error.empty());
  EXPECT_TRUE(log().Contains(LogType::Warning, "This file has Padding set to 'None'. Why?"));
}

TEST_F(TuningDataStoreTest, ARecordReadWithoutUsableCipherSettingsIsAnError) {
  const std::string stored = *TuningDataStore::Write(GoldenRecord());
  // 34 hex digits are 17 bytes, one more than the 16-byte IV. The other setting has a key that is
  // too short, so both values are covered.
  const std::string tooLongIv = R"({"tuning.cipherIv": ")" + std::string(34, '0') + R"("})";
  for (const std::string& settings : {std::string(R"({"tuning.cipherKey": "0123abcd"})"), tooLongIv}) {
    RestartWithSettings(settings);
    TuningDataRead read = TuningDataStore::Read(stored);
    EXPECT_EQ(read.status, Status::Error) << settings << ": not a car without a record";
    EXPECT_NE(read.error.find("cipher settings"), std::string::npos) << settings;
  }
}

TEST_F(TuningDataStoreTest, DamagedTextsAreErrors) {
  // Leaves out the gzip step, so the text deciphers well and fails at unzipping.
  auto enciphered = [](std::string_view plain) {
    return TuningDataStore::ToBase64(Zipper::EncryptBytes(ToBytes(plain)));
  };
  // Extra bytes behind a complete gzip member are ignored, which makes this the one case below
  // that still reads as a record.
  Bytes withTrailing = Zipper::Zip(kGoldenJson);
  withTrailing.insert(withTrailing.end(), 5, 0xEE);
  struct Case {
    const char* name;
    std::string stored;
    Status status;
  };
  // The cases fail at successive layers: Base64 first, then gzip, then JSON. The last of these is
  // valid JSON but an array, where an object is expected.
  const std::vector<Case> cases = {
      {"not Base64", "not base64!", Status::Error},
      {"Base64 with a line break", std::string(kGoldenStored.substr(0, 76)) + "\n" +
                                       std::string(kGoldenStored.substr(76)), Status::Error},
      {"Base64 without padding", std::string(kGoldenStored.substr(0, kGoldenStored.size() - 1)), Status::Error},
      {"padding inside", "QQ==QQ==", Status::Error},
      {"not gzip", enciphered(kGoldenJson), Status::Error},
      {"gzip of something not JSON", TuningDataStore::ToBase64(Zipper::EncryptBytes(Zipper::Zip("tuners"))),
       Status::Error},
      {"gzip of a JSON array", TuningDataStore::ToBase64(Zipper::EncryptBytes(Zipper::Zip("[]"))), Status::Error},
      {"bytes after the gzip member", TuningDataStore::ToBase64(Zipper::EncryptBytes(withTrailing)),
       Status::Record},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TuningDataStore::Read(c.stored).status, c.status) << c.name;
  }
}

TEST_F(TuningDataStoreTest, RandomAndMutatedTextsReadAsTheGoldenRecordOrNotAtAll) {
  // The fixed seed makes mt19937 give the same numbers in each run, so a failing text can be
  // produced again.
  std::mt19937 random(20240611);
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
  const std::string valid = *TuningDataStore::Write(GoldenRecord());
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    if (i % 2 == 0) {
      // Random Base64-looking text of a whole number of quartets, so most of it gets past Base64.
      text.resize(4 * (1 + random() % 64));
      // Index 64 is the equals sign; % 64 keeps padding out of these texts.
      for (char& c : text) c = alphabet[random() % 64];
    } else {
      text = valid;
      // Makes one to three replacements, here with the equals sign among the symbols. A
      // replacement may happen to equal the old symbol and change nothing.
      for (int flips = 1 + static_cast<int>(random() % 3); flips > 0; --flips) {
        text[random() % text.size()] = alphabet[random() % alphabet.size()];
      }
      // About a quarter of these texts are also cut to a random shorter length, possibly to
      // nothing, which reads as NoRecord.
      if (random() % 4 == 0) text.resize(random() % text.size());
    }
    TuningDataRead read = TuningDataStore::Read(text);
    // A damaged text may still read when the change touched nothing that matters (say, the
    // unused bits of the last Base64 symbol); then it must be the record that was written.
    if (read.status == Status::Record) {
      EXPECT_EQ(read.data, GoldenRecord()) << text;
    }
    if (read.status == Status::Error) {
      EXPECT_FALSE(read.error.empty());
    }
  }
}

}  // namespace
