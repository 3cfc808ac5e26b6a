/*
 * Tests the two places where a player types a name: the first start screen and the field in the
 * settings. Both strip markup from the text before judging it, and an accepted name goes to
 * PlayerManager and to the Nickname preference. The screens are built by prefab lambdas that wire
 * their widgets, and harness.Step runs the frames between an input and the checks on its result.
 */
#include "settings/NicknameInput.h"

#include <map>
#include <string>
#include <vector>

#include "account/PlayerManager.h"
#include "community/TextFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/data/PlayerPrefs.h"
#include "settings/NicknameInputField.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class NicknameInputTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // One list name gives a single banned word and the others give none, so a refused name here
    // comes down to "darn", its length or its markup.
    Censorship::TextFilter::SetRuleSource([](std::string_view name) {
      return name == "ban words en" ? std::vector<std::string>{"darn"} : std::vector<std::string>{};
    });
  }

  NicknameInput* FirstStartScreen() {
    return engine::InstantiateAs<NicknameInput>(engine::Prefab{"Nickname", [](GameObject& root) {
      auto* screen = root.AddComponent<NicknameInput>();
      screen->_inputField = root.AddComponent<engine::InputField>();
      screen->_goButton = GameObject::Create("Go")->AddComponent<engine::Button>();
    }});
  }
};

struct NameCase {
  const char* name;
  bool valid;
};

// Valid names have 3 to 14 UTF-16 units: "Ivan Petrov 12" has 14 and passes, one more digit fails.
// A '<' with a later '>' is refused, even with nothing between them, while a lone '<' passes. "Mr
// Darn" shows that the filter ignores case and looks inside longer names.
TEST_F(NicknameInputTest, NamesAreCheckedInUtf16UnitsMarkupAndTheFilter) {
  const NameCase cases[] = {
      {"", false},
      {"ab", false},
      {"   ", false},
      {"abc", true},
      {"Ivan Petrov 12", true},
      {"Ivan Petrov 123", false},
      {"Жёлтый", true},
      {"\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97", true},  // two cars, four units
      {"\xF0\x9F\x9A\x97", false},                 // one car, two units
      {"<b>abc</b>", false},
      {"a<>bc", false},
      {"a < b > c", false},
      {"a < b", true},
      {"darn", false},
      {"Mr Darn", false},
  };
  for (const auto& c : cases) EXPECT_EQ(NicknameInput::CheckName(c.name), c.valid) << c.name;
  EXPECT_EQ(NicknameInput::StripHTML("<b>Racer</b>"), "Racer");
  EXPECT_EQ(NicknameInput::StripHTML("<i></i>"), "");
  // A tag that is never closed stays in the text.
  EXPECT_EQ(NicknameInput::StripHTML("a<x>b<y"), "ab<y");
}

TEST_F(NicknameInputTest, RandomNamesAreValidPlayerNumbers) {
  for (int i = 0; i < 50; ++i) {
    const std::string name = NicknameInput::GetRandomPlayerName();
    ASSERT_EQ(name.rfind("Player ", 0), 0u);
    // The digits start after the seven characters of "Player ". The longest result, "Player
    // 99998", has 12 units and so fits the limit of 14.
    const int number = std::stoi(name.substr(7));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 99998);
    EXPECT_TRUE(NicknameInput::CheckName(name)) << name;
  }
}

TEST_F(NicknameInputTest, FirstStartScreenShowsUntilItsKeyExistsWithAValidName) {
  // A stored nickname alone does not skip the screen: NickFirstTime is still missing, so it shows
  // and proposes a random name instead of "Speedy".
  PlayerPrefs::SetString("Nickname", "Speedy");
  int continued = 0;
  auto* screen = FirstStartScreen();
  screen->OnContinue.AddHandler([&] { ++continued; });
  harness.Step();
  EXPECT_EQ(continued, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("NickFirstTime", 0), 1);
  EXPECT_EQ(screen->_currentName.rfind("Player ", 0), 0u);
  EXPECT_EQ(screen->_inputField->characterLimit(), 14);

  // Set without a notification, so the button's state has to come from the frame that follows.
  screen->_inputField->SetTextWithoutNotify("ab");
  harness.Step();
  EXPECT_FALSE(screen->_goButton->interactable());
  screen->_inputField->SetTextWithoutNotify("<b>Racer</b>");
  screen->Input();
  EXPECT_EQ(screen->_inputField->text(), "Racer");
  harness.Step();
  EXPECT_TRUE(screen->_goButton->interactable());
  screen->SetNickname();
  EXPECT_EQ(PlayerPrefs::GetString("Nickname"), "Racer");
  EXPECT_EQ(PlayerManager::Instance()->Nickname(), "Racer");

  // The key and a valid name exist by now, so this screen continues by itself and needs no
  // widgets. The handler is attached inside the lambda so that an event raised while starting is
  // not missed. Both screens share the counter, so 1 is their total.
  auto* next = engine::InstantiateAs<NicknameInput>(engine::Prefab{"Again", [&](GameObject& root) {
    auto* again = root.AddComponent<NicknameInput>();
    again->OnContinue.AddHandler([&] { ++continued; });
  }});
  harness.Step();
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(next->_currentName, "Racer");
}

TEST_F(NicknameInputTest, SettingsFieldRenamesTheAccountOrPutsTheNameBack) {
  PlayerManager::Instance()->UpdateNicknameInternal("Driver");
  auto* field = engine::InstantiateAs<NicknameInputField>(engine::Prefab{"Field", [](GameObject& root) {
    root.AddComponent<NicknameInputField>()->_inputField = root.AddComponent<engine::InputField>();
  }});
  EXPECT_EQ(field->_inputField->text(), "Driver");

  field->_inputField->SetTextWithoutNotify("<b>Nova</b>");
  field->Input();
  harness.Step();
  EXPECT_EQ(PlayerManager::Instance()->Nickname(), "Nova");
  EXPECT_EQ(PlayerPrefs::GetString("Nickname"), "Nova");
  EXPECT_EQ(field->_inputField->text(), "Nova");

  // Text that is empty once stripped is refused within Input itself, and the account's name
  // returns without waiting for a frame.
  field->_inputField->SetTextWithoutNotify("<b></b>");
  field->Input();
  EXPECT_EQ(field->_inputField->text(), "Nova");
  field->_inputField->SetText("darn it");
  field->Input();
  harness.Step();
  EXPECT_EQ(PlayerManager::Instance()->Nickname(), "Nova");
  EXPECT_EQ(field->_inputField->text(), "Nova");

  // The field cuts text at 14 characters, the greatest length CheckName accepts.
  field->_inputField->SetText("A name far too long to keep");
  EXPECT_EQ(field->_inputField->text(), "A name far too");
}

}  // namespace
