/*
 * Builds the tasks panel, its rows and the menu button from bare objects and checks what they show
 * for a given manager state. Tests that need a manager launch it and prepare its tasks first, then
 * activate the panel, which fills itself from that state. Row clicks go back through the manager
 * to PlayerManager, so a claim is checked both on the row and in the balance. The streak test
 * seeds the stored keys before the launch, as the manager reads them there.
 */
#include <gtest/gtest.h>

#include "account/PlayerManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/AnalyticsService.h"
#include "progression/DailyTasksUIManager.h"
#include "progression/TaskUIItem.h"
#include "progression/TasksButton.h"
#include "DailyTaskScene.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::services::AnalyticsService;
using namespace progressiontest;

namespace {

/// A row template with every optional part present.
engine::PrefabRef RowPrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = "Task Row";
  // The function runs for each row made from the template, so rows get their own children and
  // share no text or button.
  prefab->build = [](GameObject& root) {
    auto* item = root.AddComponent<TaskUIItem>();
    item->group = root.AddComponent<engine::CanvasGroup>();
    // Root is captured by reference, which holds because the helper is used only while build is
    // running.
    auto text = [&root](const char* name) {
      auto* go = GameObject::Create(name);
      go->transform()->SetParent(root.transform());
      return go->AddComponent<engine::Text>();
    };
    item->titleText = text("Title");
    item->descriptionText = text("Description");
    item->progressText = text("Progress");
    item->rewardText = text("Reward");
    item->rewardTextButton = text("Button Reward");
    auto* claim = GameObject::Create("Claim");
    claim->transform()->SetParent(root.transform());
    item->claimButton = claim->AddComponent<engine::Button>();
    item->progressSlider = root.AddComponent<engine::Slider>();
  };
  return prefab;
}

class DailyTasksPanelTest : public test::EngineTest {
 protected:
  // Activation comes last, so the panel finds its list parent, row template and streak widgets
  // when it first refreshes. Set up the manager before calling this if rows are expected.
  DailyTasksUIManager* MakePanel() {
    auto* go = GameObject::Create("Tasks Panel");
    go->SetActive(false);
    auto* panel = go->AddComponent<DailyTasksUIManager>();
    panel->taskListParent = GameObject::Create("List")->transform();
    panel->taskItemPrefab = RowPrefab();
    panel->streakSlider = GameObject::Create("Streak")->AddComponent<engine::Slider>();
    panel->streakProgressText = GameObject::Create("Streak Days")->AddComponent<engine::Text>();
    panel->streakBonusText = GameObject::Create("Streak Bonus")->AddComponent<engine::Text>();
    panel->bonusText = {"Texts", "Task bonus"};
    go->SetActive(true);
    return panel;
  }

  static std::shared_ptr<const DailyTaskDefinition> Phrased(std::string id, DailyTaskType type, std::string description) {
    // A range of 10 to 10 fixes the target at 10, so the expected texts can name it. Casting the
    // const away is allowed because Definition created the object as non-const.
    auto d = std::const_pointer_cast<DailyTaskDefinition>(Definition(std::move(id), type, false, 1000, {10, 10}));
    d->titleKey = "Task money title";
    d->descriptionKey = std::move(description);
    return d;
  }
};

TEST_F(DailyTasksPanelTest, WithoutAManagerThePanelShowsNoRowsAndLeavesTheStreakAlone) {
  auto* panel = MakePanel();
  // The marker tells a text left alone from one that was cleared or set to zero.
  panel->streakProgressText->SetText("untouched");
  panel->RefreshAllTasks();
  EXPECT_TRUE(panel->taskItems.empty());
  EXPECT_EQ(panel->streakProgressText->text(), "untouched");
}

TEST_F(DailyTasksPanelTest, ACompletedRowOffersTheClaimAndFadesOnceClaimed) {
  auto* m = LaunchManager(Date(2026, 3, 10), {Phrased("money", DailyTaskType::CollectMoney, "Task money text"),
                                              Phrased("survive", DailyTaskType::SurviveTime, "Task survive text")});
  m->normalTasksPerDay = 2;
  m->hardTasksPerDay = 0;
  // The launch has already drawn a set with the default counts, so the new counts take effect only
  // through another draw.
  m->GenerateNewDailyTasks();
  m->activeTasks[0].rewardMoney = 900;  // shown as saved; the claim pays the definition's 1000
  // Ten meets the fixed target and completes the money task, while 2.5 of 10 leaves the survival
  // task open at a quarter.
  m->ReportMoneyCollected(10, "");
  m->ReportSurviveSeconds(2.5f, "");
  auto* panel = MakePanel();
  ASSERT_EQ(panel->taskItems.size(), 2u);
  TaskUIItem* done = panel->taskItems[0].get();
  TaskUIItem* open = panel->taskItems[1].get();
  EXPECT_EQ(done->titleText->text(), "Earner");
  EXPECT_EQ(done->descriptionText->text(), "Earn 10 $ in runs");
  EXPECT_EQ(done->rewardTextButton->text(), "+$ 900");
  // The claim button and the plain reward text exclude each other: a completed row shows the
  // button, an open one the text.
  EXPECT_TRUE(done->claimButton->gameObject()->activeSelf());
  EXPECT_FALSE(done->rewardText->gameObject()->activeSelf());
  EXPECT_FALSE(open->claimButton->gameObject()->activeSelf());
  EXPECT_TRUE(open->rewardText->gameObject()->activeSelf());
  EXPECT_EQ(open->progressText->text(), "2.5 / 10");
  EXPECT_FLOAT_EQ(open->progressSlider->value(), 0.25f);

  const int before = PlayerManager::Instance()->Money();
  done->claimButton->onClick.Raise();
  // The second click stands for a double tap; the balance must still rise by 1000 only once.
  done->claimButton->onClick.Raise();
  EXPECT_EQ(PlayerManager::Instance()->Money() - before, 1000);
  EXPECT_FALSE(done->claimButton->gameObject()->activeSelf());
  // A claimed row stays in the list, faded and no longer interactable, instead of being removed.
  EXPECT_FLOAT_EQ(done->group->alpha(), 0.4f);
  EXPECT_FALSE(done->group->interactable());
  EXPECT_TRUE(log().Contains("Claimed 1000$ from daily task!"));
}

TEST_F(DailyTasksPanelTest, ADescriptionNamesAKnownMapLastAndSpeedTasksTheirThreshold) {
  struct Case {
    DailyTaskType type;
    const char* description;
    const char* map;
    int threshold;
    const char* shown;
  };
  // A map found in the map list is put into the text with its markup. An unknown name is left out,
  // so the sentence ends cleanly without it. The speed row fills in two numbers, the threshold of
  // 175 and the target of 10.
  const Case cases[] = {
      {DailyTaskType::DriveDistanceOnMap, "Task drive text", "Coast Road", 0,
       "Drive 10 km on <u><size=115%><b>Coast Road</b></size></u> in one run"},
      {DailyTaskType::OvertakeCars, "Task overtake text", "No Such Map", 0, "Overtake 10 cars closely"},
      {DailyTaskType::TimeAboveSpeed, "Task speed text", "", 175, "Hold 175 km/h for 10 seconds"},
  };
  for (const Case& c : cases) {
    // The text is worked out from the task and its definition alone, so no manager or panel is
    // needed.
    DailyTask task;
    task.type = c.type;
    task.targetValue = 10;
    task.mapReferenceName = c.map;
    task.speedThreshold = c.threshold;
    task.definition = Phrased("x", c.type, c.description);
    EXPECT_EQ(TaskUIItem::GetLocalizedDescription(task), c.shown);
  }
}

TEST_F(DailyTasksPanelTest, TheStreakShowsItsDaysUncappedAndItsBonusCapped) {
  // At 5% a day, 3 days give 15%. Twenty days count as 14 for the bonus, 14 x 5 = 70%, and for the
  // slider, while the day text still shows 20.
  for (const auto& [streak, days, bonus, slider] :
       {std::tuple{3, "3 / 14", "+15%\nstreak bonus", 3.0f}, std::tuple{20, "20 / 14", "+70%\nstreak bonus", 14.0f}}) {
    Restart();
    engine::EncryptedPrefs::SetInt(DailyTaskManager::StreakKey, streak);
    // With today as the last date, the launch keeps the seeded streak instead of resetting it.
    engine::EncryptedPrefs::SetString(DailyTaskManager::LastDateKey, "20260310");
    LaunchManager(Date(2026, 3, 10));
    auto* panel = MakePanel();
    EXPECT_EQ(panel->streakProgressText->text(), days);
    EXPECT_EQ(panel->streakBonusText->text(), bonus);
    EXPECT_FLOAT_EQ(panel->streakSlider->value(), slider);
  }
}

TEST_F(DailyTasksPanelTest, TheMenuButtonShowsAWaitingRewardAndTheFirstOpeningIsReportedOnce) {
  auto* m = LaunchManager(Date(2026, 3, 10));
  auto* go = GameObject::Create("Tasks Button");
  go->SetActive(false);
  auto* button = go->AddComponent<TasksButton>();
  button->clearText = GameObject::Create("Clear");
  button->rewardTextButton = GameObject::Create("Reward");
  go->SetActive(true);
  EXPECT_TRUE(button->clearText->activeSelf());
  EXPECT_FALSE(button->rewardTextButton->activeSelf());
  // The flag is written directly, without a report, so the button has to be refreshed by hand.
  m->activeTasks[0].isCompleted = true;
  button->RefreshButtonState();
  EXPECT_FALSE(button->clearText->activeSelf());
  EXPECT_TRUE(button->rewardTextButton->activeSelf());

  // The launch has already sent events, so the checks below look only at those added after this
  // point.
  const size_t before = AnalyticsService::events().size();
  button->ReportEventTally();
  EXPECT_EQ(AnalyticsService::events().size(), before) << "an absent switch is off here";
  engine::PlayerPrefs::SetInt("TallyEventsEnabled", 1);
  // The first call after switching on sends the opening and the first opening; the second call
  // sends the opening alone.
  button->ReportEventTally();
  button->ReportEventTally();
  std::vector<std::string> names;
  for (size_t i = before; i < AnalyticsService::events().size(); ++i) names.push_back(AnalyticsService::events()[i].name);
  EXPECT_EQ(names, (std::vector<std::string>{"Opened Tasks", "First Opened Tasks", "Opened Tasks"}));
}

}  // namespace
