/*
 * Tests the encrypted layer over PlayerPrefs, which keeps each value as Base64 text in a plain
 * string entry under a prefixed key. That lets the tests read, alter and put back the stored form
 * through PlayerPrefs and then read it through EncryptedPrefs. Altered values and reads of the
 * wrong type give the caller's default with a warning, while absent entries give it silently. Init
 * takes the cipher key from the settings in the data folder, so it has to run again after each
 * Restart and after the settings file is written.
 */
#include "engine/data/EncryptedPrefs.h"

#include <bit>

#include "DataTestFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/text/Base64.h"

using engine::EncryptedPrefs;
using engine::PlayerPrefs;

namespace {

// Where the package keeps an entry in the plain store.
std::string Stored(const std::string& key) { return "EncryptedPrefs:" + key; }

class EncryptedPrefsTest : public DataTest {
 protected:
  // The base set-up goes first: it resets the engine and points the data folder at the temporary
  // directory, and Init depends on both.
  void SetUp() override {
    DataTest::SetUp();
    EncryptedPrefs::Init();
  }
};

TEST_F(EncryptedPrefsTest, ValuesRoundTripThroughTheFileAndAreNotInClear) {
  EncryptedPrefs::SetInt("Currency", 123456);
  EncryptedPrefs::SetFloat("MusicVolume", 0.35f);
  EncryptedPrefs::SetString("SelectedScene", "Highway Night");
  EncryptedPrefs::SetString("Empty", "");
  EncryptedPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetString(Stored("SelectedScene")).find("Highway"), std::string::npos);

  Restart();
  EncryptedPrefs::Init();
  EXPECT_EQ(EncryptedPrefs::GetInt("Currency", 5000), 123456);
  // Bits are compared because the float must come back exactly, not just nearly.
  EXPECT_EQ(std::bit_cast<uint32_t>(EncryptedPrefs::GetFloat("MusicVolume")), std::bit_cast<uint32_t>(0.35f));
  EXPECT_EQ(EncryptedPrefs::GetString("SelectedScene"), "Highway Night");
  // An empty string is a real entry: HasKey tells it from a missing one, and the default "x" must
  // not take its place.
  EXPECT_TRUE(EncryptedPrefs::HasKey("Empty"));
  EXPECT_EQ(EncryptedPrefs::GetString("Empty", "x"), "");
  EXPECT_FALSE(EncryptedPrefs::HasKey("Missing"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Currency"));  // the plain key of the same name stays free

  EncryptedPrefs::DeleteKey("Currency");
  EXPECT_FALSE(EncryptedPrefs::HasKey("Currency"));
  EXPECT_EQ(EncryptedPrefs::GetInt("Currency", 5000), 5000);
}

TEST_F(EncryptedPrefsTest, EveryWriteUsesAFreshNonce) {
  EncryptedPrefs::SetInt("Currency", 1);
  std::string first = PlayerPrefs::GetString(Stored("Currency"));
  EncryptedPrefs::SetInt("Currency", 1);
  // Key and value are the same in both writes, so only something fresh in each write can make the
  // stored texts differ.
  EXPECT_NE(PlayerPrefs::GetString(Stored("Currency")), first);
}

TEST_F(EncryptedPrefsTest, AlteredOrMovedValuesReadAsTheDefaultWithAWarning) {
  struct Case {
    const char* name;
    // Receives the stored text of Currency and that of bestScore0, and returns what is put back
    // under Currency.
    std::string (*tamper)(std::string stored, const std::string& other);
  };
  const Case cases[] = {
      {"one character changed", [](std::string s, const std::string&) {
         // An 'A' becomes 'B' and anything else becomes 'A', so the character is sure to change
         // and the text stays within the Base64 alphabet.
         s[s.size() / 2] = s[s.size() / 2] == 'A' ? 'B' : 'A';
         return s;
       }},
      {"copied from another key", [](std::string, const std::string& other) { return other; }},
      {"truncated", [](std::string s, const std::string&) { return s.substr(0, 16); }},
      {"not Base64", [](std::string, const std::string&) { return std::string("5000"); }},
      {"empty", [](std::string, const std::string&) { return std::string(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both entries are written anew for each case, so the tampering of the last one does not carry
    // over. The stored 777 differs from the default 5000, which shows which of the two was read.
    EncryptedPrefs::SetInt("Currency", 777);
    EncryptedPrefs::SetInt("bestScore0", 999999);
    PlayerPrefs::SetString(Stored("Currency"),
                           c.tamper(PlayerPrefs::GetString(Stored("Currency")), PlayerPrefs::GetString(Stored("bestScore0"))));
    engine::LogCapture log;
    EXPECT_EQ(EncryptedPrefs::GetInt("Currency", 5000), 5000);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"Currency\" failed authentication"));
    // The text copied from this key is still good in its own place, so a value is tied to the key
    // it was written under.
    EXPECT_EQ(EncryptedPrefs::GetInt("bestScore0"), 999999);
  }
}

TEST_F(EncryptedPrefsTest, AReadOfAnotherTypeGivesTheDefaultWithItsWarning) {
  EncryptedPrefs::SetString("Multiplayer", "1");
  EncryptedPrefs::SetInt("Currency", 7);
  engine::LogCapture log;
  EXPECT_EQ(EncryptedPrefs::GetInt("Multiplayer", 0), 0);
  EXPECT_EQ(EncryptedPrefs::GetFloat("Multiplayer", 2.0f), 2.0f);
  EXPECT_EQ(EncryptedPrefs::GetString("Currency", "none"), "none");
  // Three mismatched reads give three warnings, one for each.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"Multiplayer\" is not of type int"));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"Currency\" is not of type string"));
  EXPECT_FALSE(log.Contains("failed authentication")) << "a value of another type was not tampered with";
  EXPECT_EQ(EncryptedPrefs::GetString("Multiplayer"), "1") << "the entry stays";
}

TEST_F(EncryptedPrefsTest, AMissingEntryReadsAsTheDefaultWithoutAWarning) {
  engine::LogCapture log;
  EXPECT_EQ(EncryptedPrefs::GetInt("Missing", 5), 5);
  EXPECT_EQ(EncryptedPrefs::GetString("Missing", "x"), "x");
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EncryptedPrefsTest, AStoredValueOfAnotherFormatIsRejected) {
  EncryptedPrefs::SetInt("Currency", 777);
  auto bytes = engine::text::FromBase64(PlayerPrefs::GetString(Stored("Currency")));
  ASSERT_TRUE(bytes && !bytes->empty());
  // None of these may equal the first byte SetInt writes, or the entry would be unchanged and read
  // as 777.
  for (unsigned char format : {0, 2, 255}) {
    // Starts from the intact bytes on each pass, so the first byte is the only difference.
    auto changed = *bytes;
    changed[0] = format;
    PlayerPrefs::SetString(Stored("Currency"), engine::text::ToBase64(changed));
    engine::LogCapture log;
    EXPECT_EQ(EncryptedPrefs::GetInt("Currency", 5000), 5000) << int(format);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"Currency\" failed authentication")) << int(format);
  }
}

TEST_F(EncryptedPrefsTest, TheCipherKeyComesFromTheSettings) {
  EncryptedPrefs::SetInt("Currency", 4242);
  // Without this save the restart would forget the entry, and the read below would give 5000 as
  // for a missing key, without the expected warning.
  EncryptedPrefs::Save();

  // Another key in the data folder's settings: the old value no longer authenticates.
  Restart();
  WriteFile(dir_ / "config" / "settings.json",
            R"({"encryptedPrefs.key": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})");
  EncryptedPrefs::Init();
  {
    // The block ends this capture before the next key is tried, so the two counts stay apart.
    engine::LogCapture log;
    EXPECT_EQ(EncryptedPrefs::GetInt("Currency", 5000), 5000);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  }

  // A key that is not 64 hex digits: nothing is stored or read, and the key is never logged.
  Restart();
  WriteFile(dir_ / "config" / "settings.json", R"({"encryptedPrefs.key": "secret-but-too-short"})");
  // Capturing starts before Init so that its complaint about the key is counted. The write and
  // reads that follow must add no further error.
  engine::LogCapture log;
  EncryptedPrefs::Init();
  EncryptedPrefs::SetInt("Other", 1);
  EXPECT_FALSE(EncryptedPrefs::HasKey("Other"));
  EXPECT_EQ(EncryptedPrefs::GetInt("Currency", 5000), 5000);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_FALSE(log.Contains("secret-but-too-short"));
}

TEST_F(EncryptedPrefsTest, AKeySettingOfTheWrongLengthIsRefused) {
  const std::string good = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
  // These are 62, 66 and 32 digits: one byte short, one byte over and half the length. All are
  // valid hex, so the length alone must get them refused.
  for (const std::string& key : {good.substr(0, 62), good + "00", good.substr(0, 32)}) {
    SCOPED_TRACE(key.size());
    Restart();
    WriteFile(dir_ / "config" / "settings.json", R"({"encryptedPrefs.key": ")" + key + R"("})");
    engine::LogCapture log;
    EncryptedPrefs::Init();
    EncryptedPrefs::SetInt("Other", 1);
    EXPECT_FALSE(EncryptedPrefs::HasKey("Other"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_FALSE(log.Contains(key));
  }
}

}  // namespace
