/*
 * Checks how the player's network nickname is picked. Number turns an id into four digits,
 * Placeholder puts that number into a localized phrase, and Saved returns the stored name or
 * generates one. Apply and Reapply then set the result on the NetworkClient, unless a nickname
 * penalty in ReceivedReports makes them use the placeholder.
 */
#include "community/Nickname.h"

#include <string>
#include <vector>

#include "community/PlayerId.h"
#include "community/ReceivedReports.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/net/NetworkClient.h"
#include "ModerationTest.h"

namespace {

using engine::net::NetworkClient;
using Moderation::Nickname;
using Moderation::ReceivedReports;
using Moderation::ReportCounter;

class NicknameTest : public test::ModerationTest {
 protected:
  // Three reports from strangers in three visits: a nickname penalty from now on.
  static void StartNicknamePenalty() {
    for (const char* reporter : {"r1", "r2", "r3"}) {
      ReceivedReports::Receive(ReportCounter::Nickname, reporter, std::string("visit ") + reporter, {});
    }
    ASSERT_TRUE(ReceivedReports::IsPenalized(ReportCounter::Nickname));
  }
};

TEST_F(NicknameTest, NumberIsFnv1aOverUtf16Units) {
  // The number is 1000 + hash % 9000 with the 32-bit hash. An empty id leaves the FNV start value
  // 2166136261, whose remainder is 7261, hence 8261. For "a" the hash is 3826002220, the remainder
  // 3220 and the number 4220.
  const struct {
    const char* id;
    int32_t number;
  } cases[] = {
      {"", 8261},
      {"a", 4220},
      {"Ab", 7066},
      {"0123456789abcdef0123456789abcdef", 9325},
      {"\xC3\xA9", 7940},          // one unit, not two bytes
      {"\xF0\x9F\x98\x80", 8472},  // a surrogate pair
  };
  for (const auto& c : cases) EXPECT_EQ(Nickname::Number(c.id), c.number) << c.id;
}

TEST_F(NicknameTest, NumberStaysInRange) {
  for (int i = 0; i < 5000; ++i) {
    const int32_t number = Nickname::Number("id" + std::to_string(i * 7919));
    ASSERT_GE(number, 1000);
    ASSERT_LE(number, 9999);
  }
}

TEST_F(NicknameTest, PlaceholderIsTheLocalizedPlayerNumber) {
  const std::string number = std::to_string(Nickname::Number(Moderation::PlayerId::Local()));
  EXPECT_EQ(Nickname::Placeholder(), "Player " + number);
  engine::LocalizationSettings::SetSelectedLocale({"ru", "Russian"});
  // The phrase is looked up on each call, so a new locale shows at once while the number, tied to
  // the local id, stays.
  EXPECT_EQ(Nickname::Placeholder(), "Игрок " + number);
  EXPECT_EQ(log().Count(engine::LogType::Warning), 0);
}

TEST_F(NicknameTest, SavedReplacesEmptyOrBlankNames) {
  const char* blanks[] = {"", "   ", "\t\r\n", "\xC2\xA0", "\xE3\x80\x80 "};  // no-break and ideographic spaces
  for (const char* blank : blanks) {
    // Clears the name generated in the previous round, which Saved would otherwise keep.
    Fresh();
    engine::PlayerPrefs::SetString("Nickname", blank);
    const std::string name = Nickname::Saved();
    ASSERT_EQ(name.rfind("Player ", 0), 0u) << name;
    const int number = std::stoi(name.substr(7));
    // A generated name draws from 0 to 99998, a wider range than Number's 1000 to 9999, so it is
    // not the placeholder.
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 99998);
    // Building the name again rules out leading zeros and trailing text, which stoi would accept.
    EXPECT_EQ(name, "Player " + std::to_string(number));
    Restart();
    EXPECT_EQ(engine::PlayerPrefs::GetString("Nickname"), name) << "stored and flushed";
    // The second call returns the stored name and does not generate another.
    EXPECT_EQ(Nickname::Saved(), name);
  }
}

TEST_F(NicknameTest, SavedKeepsARealName) {
  engine::PlayerPrefs::SetString("Nickname", " Racer ");
  // Only wholly blank names are replaced; spaces around a real one are kept.
  EXPECT_EQ(Nickname::Saved(), " Racer ");
}

TEST_F(NicknameTest, ApplySetsTheClientNicknameWithoutStoringIt) {
  engine::PlayerPrefs::SetString("Nickname", "Stored");
  Nickname::Apply("Racer");
  EXPECT_EQ(NetworkClient::Nickname(), "Racer");
  EXPECT_EQ(NetworkClient::LocalPlayer()->Nickname(), "Racer");
  EXPECT_EQ(engine::PlayerPrefs::GetString("Nickname"), "Stored");
}

TEST_F(NicknameTest, ReapplyUsesTheChosenNameElseTheSavedOne) {
  engine::PlayerPrefs::SetString("Nickname", "Stored");
  // Nothing has been applied yet, so the stored name is used.
  Nickname::Reapply();
  EXPECT_EQ(NetworkClient::Nickname(), "Stored");
  Nickname::Apply("Chosen");
  NetworkClient::SetNickname("changed elsewhere");
  Nickname::Reapply();
  // The name last given to Apply wins over both the stored one and the one set directly on the
  // client.
  EXPECT_EQ(NetworkClient::Nickname(), "Chosen");
}

TEST_F(NicknameTest, NicknamePenaltyShowsThePlaceholder) {
  Nickname::Apply("Racer");
  StartNicknamePenalty();
  EXPECT_EQ(NetworkClient::Nickname(), "Racer") << "nothing changes until reapplied";
  Nickname::Reapply();
  EXPECT_EQ(NetworkClient::Nickname(), Nickname::Placeholder());
  // Apply is held to the penalty too, so choosing a new name does not get rid of the placeholder.
  Nickname::Apply("Other");
  EXPECT_EQ(NetworkClient::Nickname(), Nickname::Placeholder());
}

TEST_F(NicknameTest, OtherPenaltiesKeepTheName) {
  for (const char* reporter : {"r1", "r2", "r3"}) {
    // The same three reporters as in the nickname penalty, but on the chat counter: each counter
    // is penalized separately.
    ReceivedReports::Receive(ReportCounter::Chat, reporter, std::string("visit ") + reporter, {});
  }
  ASSERT_TRUE(ReceivedReports::IsPenalized(ReportCounter::Chat));
  Nickname::Apply("Racer");
  EXPECT_EQ(NetworkClient::Nickname(), "Racer");
}

}  // namespace
