/*
 * Exercises the main menu from choosing a car to starting a race, using a four-car catalogue and a
 * new player's 5000 money. Stepping changes the wanted index at once while a worker spawns cars
 * over later frames, so most cases settle the menu before buying or selecting. Purchases wait on a
 * popup, which the tests answer through its completion source and then step a frame. Later cases
 * cover the race load behind the loading screen, the shared progress value, and which network
 * objects the menu keeps or destroys. Money, ownership, preferences and progress live outside the
 * menu object, so some cases call Restart to begin afresh.
 */
#include "menu/LN_MainMenuHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/CarManager.h"
#include "account/CarTemplateInfo.h"
#include "account/PlayerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "menu/LN_LoadingScreen.h"
#include "online/LN_NetplayObserver.h"
#include "scenarios/HubScene.h"
#include "support/EngineTest.h"
#include "support/PlayerCarsTestSupport.h"
#include "support/PopupTestSupport.h"
#include "ui/Popup.h"
#include "ui/PopupButton.h"

using engine::GameObject;
using engine::PlayerPrefs;
using PopupSystem::Popup;

namespace {

// Free: price 0 but not flagged; Gift: flagged unlocked but priced; then two cars to buy with
// the 5000 a new player has.
constexpr const char* kCatalogue = R"({"vehicleFolder": "Vehicles", "vehicleFolderNetplay": "VehiclesNet", "cars": [
  {"playerCar": "Free", "unlocked": false, "price": 0, "saveName": ""},
  {"playerCar": "Gift", "unlocked": true, "price": 30000, "saveName": ""},
  {"playerCar": "Cheap", "unlocked": false, "price": 1000, "saveName": ""},
  {"playerCar": "Dear", "unlocked": false, "price": 50000, "saveName": ""}]})";
// These are positions in the catalogue above and must follow the order of its rows.
constexpr int kFree = 0, kGift = 1, kCheap = 2, kDear = 3;
constexpr int kStartMoney = 5000;

class MainMenuHandlerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::UseCatalogue(dataDir(), kCatalogue);
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) {});
    engine::SceneManager::RegisterScene("Highway", [](engine::Scene) {});
    engine::SceneManager::SetBuildList({"Menu", "Highway"});
    engine::SceneManager::LoadSceneNow(0);
  }

  LN_MainMenuHandler* MakeMenu() {
    GameObject* go = GameObject::Create("Main Menu");
    // The object stays inactive while its fields are filled, so the menu finds its texts, buttons
    // and spawn point in place when it is activated.
    go->SetActive(false);
    auto* menu = go->AddComponent<LN_MainMenuHandler>();
    menu->oops = "Oops";
    menu->notEnoughMoney = "Not enough";
    menu->youWantBuy = "Buy it?";
    menu->yes = "Yes";
    menu->no = "No";
    menu->carSpawnLocation = GameObject::Create("Spot")->transform();
    menu->carPrice = GameObject::Create("Price")->AddComponent<engine::Text>();
    menu->buyCarButton = GameObject::Create("Buy");
    // The button's text sits on its first child, so the label has to be attached before
    // children().front() is read on the next line.
    GameObject::Create("Label")->transform()->SetParent(menu->buyCarButton->transform());
    menu->buyCarButton->transform()->children().front()->gameObject()->AddComponent<engine::Text>();
    menu->selectCarButton = GameObject::Create("Select");
    go->SetActive(true);
    return menu;
  }

  /// The menu with its first car standing.
  LN_MainMenuHandler* SettledMenu() {
    LN_MainMenuHandler* menu = MakeMenu();
    Settle(menu);
    return menu;
  }

  void Settle(LN_MainMenuHandler* menu) {
    // A failed ASSERT returns only from this helper, which must be void for that reason; the
    // calling test carries on. The limit keeps a worker that never finishes from hanging the run.
    ASSERT_TRUE(harness.StepUntil([menu] { return !menu->loadingCar; }, 100));
  }

 public:
  // Public because table rows in the purchase test call it through a reference to this base
  // fixture, which protected access from the derived test class does not allow. The index must be
  // a catalogue position from 0 to 3, or the stepping loop never ends.
  void ShowCar(LN_MainMenuHandler* menu, int index) {
    while (menu->carIndex != index) menu->PositiveCarIndex();
    Settle(menu);
  }


 protected:
  // Reads the name from the car object that stands in the scene, not from the wanted index, so it
  // shows what was really spawned. Gives an empty string when no car stands or it carries no info.
  std::string ShownCar(LN_MainMenuHandler* menu) {
    auto* info = menu->currentCar ? menu->currentCar->GetComponent<CarTemplateInfo>() : nullptr;
    return info ? info->playerCar : "";
  }

  Popup* MakePopup() { return test::MakePopup(); }

  /// Answers the popup on screen as a press of button `index` would.
  void Answer(int index) {
    const PopupSystem::PopupData* shown = Popup::Instance()->currentPopup();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->CompletionSource);
    // The source is copied out first, so completing it does not depend on the popup's data staying
    // as it is. The popup is closed by hand because no button was really pressed.
    auto source = *shown->CompletionSource;
    source.TrySetResult(index);
    Popup::Instance()->Close();
  }

  int Money() { return PlayerManager::Instance()->Money(); }
  bool Owned(int index) { return CarManager::Instance()->IsOwned(index); }
};

// An index outside the catalogue goes to the nearest end: -3 becomes 0 and 99 becomes 3, the last
// of four cars.
TEST_F(MainMenuHandlerTest, StoredSelectionIsClampedToTheCatalogue) {
  const struct {
    int stored, shown;
  } cases[] = {{-3, 0}, {2, 2}, {3, 3}, {99, 3}};
  for (const auto& c : cases) {
    PlayerPrefs::SetInt("SelectedPlayerCarIndex", c.stored);
    LN_MainMenuHandler* menu = MakeMenu();
    EXPECT_EQ(menu->carIndex, c.shown) << c.stored;
    // No frame is stepped in this loop, so the menu has to go at once or the next round would
    // create a second one beside it.
    engine::Object::DestroyImmediate(menu->gameObject());
  }
}

TEST_F(MainMenuHandlerTest, SteppingWrapsAroundBothWays) {
  LN_MainMenuHandler* menu = SettledMenu();
  // A new player starts at car 0, so one step back wraps to 3 and one step forward returns to 0.
  menu->NegativeCarIndex();
  EXPECT_EQ(menu->carIndex, kDear);
  menu->PositiveCarIndex();
  EXPECT_EQ(menu->carIndex, kFree);
  Settle(menu);
  EXPECT_EQ(ShownCar(menu), "Free");
  EXPECT_EQ(menu->spawnedCarIndex, kFree);
}

TEST_F(MainMenuHandlerTest, FastStepsCoalesceIntoTheLastWantedCar) {
  LN_MainMenuHandler* menu = SettledMenu();
  std::vector<int> spawned;
  menu->PositiveCarIndex();  // the worker starts on Gift at once
  menu->PositiveCarIndex();
  menu->PositiveCarIndex();
  EXPECT_TRUE(menu->loadingCar);
  // No popup exists in this case, so a null Instance() afterwards shows that the refusal did not
  // create one.
  menu->BuyCar();  // refused while a car loads
  EXPECT_EQ(Popup::Instance(), nullptr);
  harness.StepUntil([&] {
    // Records an index only when it changes, so the list holds the order of spawns however many
    // frames each one takes.
    if (spawned.empty() || spawned.back() != menu->spawnedCarIndex) spawned.push_back(menu->spawnedCarIndex);
    return !menu->loadingCar;
  });
  EXPECT_EQ(spawned, (std::vector<int>{kFree, kGift, kDear})) << "Cheap, stepped over, is never spawned";
  EXPECT_EQ(ShownCar(menu), "Dear");
  EXPECT_EQ(menu->spawnedCarIndex, kDear);
  EXPECT_EQ(menu->spawnsSinceCleanup, 0) << "reaching the wanted car releases assets";
  // One vehicle in the scene means that the cars spawned on the way, Free and Gift, are gone.
  EXPECT_EQ(engine::FindObjectsOfType<engine::vehicle::VehicleController>().size(), 1u);
}

// The counter goes up with each spawn that is not yet the wanted car, and the fifth spawn releases
// assets and resets it: 1, 2, 3, 4, 0, then 1, 2.
TEST_F(MainMenuHandlerTest, AssetsAreReleasedAtTheLatestEveryFiveSpawns) {
  LN_MainMenuHandler* menu = SettledMenu();
  // Two steps ahead, then one in every frame: the wanted car always stays ahead of the worker.
  std::vector<int> counts;
  int lastSpawned = menu->spawnedCarIndex;
  menu->PositiveCarIndex();
  menu->PositiveCarIndex();
  // Seven samples are enough to see the reset and the fresh count after it; the limit of 40 frames
  // ends the loop if spawning stalls.
  for (int frame = 0; frame < 40 && counts.size() < 7; ++frame) {
    harness.Step();
    if (menu->spawnedCarIndex != lastSpawned) {
      lastSpawned = menu->spawnedCarIndex;
      counts.push_back(menu->spawnsSinceCleanup);
    }
    // Moves the goal on in every frame, because reaching the wanted car would also reset the
    // counter and hide the limit of five.
    menu->PositiveCarIndex();
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
}

// Ownership is granted when a car is shown, by either rule: Free has price 0 without the flag,
// Gift has the flag with a price of 30000. Cheap meets neither and keeps its buy button.
TEST_F(MainMenuHandlerTest, FreeAndUnlockedCarsAreOwnedOnceShown) {
  LN_MainMenuHandler* menu = SettledMenu();
  EXPECT_TRUE(Owned(kFree));
  EXPECT_FALSE(Owned(kGift)) << "not shown yet";
  ShowCar(menu, kGift);
  EXPECT_TRUE(Owned(kGift));
  EXPECT_TRUE(menu->selectCarButton->activeSelf());
  EXPECT_FALSE(menu->buyCarButton->activeSelf());
  ShowCar(menu, kCheap);
  EXPECT_FALSE(Owned(kCheap));
  EXPECT_TRUE(menu->buyCarButton->activeSelf());
  EXPECT_EQ(menu->carPrice->text(), "$ 1000");
  EXPECT_EQ(Money(), kStartMoney) << "free cars cost nothing";
}

// Each row opens the confirmation, optionally changes something while it waits, answers it and
// then compares money and ownership. The price is charged after the answer, so whatever happens in
// between matters.
TEST_F(MainMenuHandlerTest, PurchaseFlowBranches) {
  struct Case {
    const char* what;
    int car;
    // Done while the confirmation waits; then the answer.
    std::function<void(MainMenuHandlerTest&, LN_MainMenuHandler*)> meanwhile;
    int answer;
    int money;
    std::vector<int> owned;
    // The default lets rows leave the flag out; only the refund row sets it.
    bool failBuy = false;
  };
  const Case cases[] = {
      {"declined", kCheap, nullptr, 0, kStartMoney, {}},
      {"accepted", kCheap, nullptr, 1, kStartMoney - 1000, {kCheap}},
      {"stepped away during the popup: the confirmed car is bought", kCheap,
       [](MainMenuHandlerTest& t, LN_MainMenuHandler* menu) { t.ShowCar(menu, kDear); }, 1, kStartMoney - 1000,
       {kCheap}},
      {"money spent elsewhere meanwhile", kCheap,
       [](MainMenuHandlerTest&, LN_MainMenuHandler*) { PlayerManager::Instance()->ConsumeMoney(4500); }, 1, 500, {}},
      {"failed buy refunded", kCheap, nullptr, 1, kStartMoney, {}, true},
  };
  for (const Case& c : cases) {
    // Each row counts from 5000 and no bought cars, so the previous row's purchase must not carry
    // over. The catalogue is set again after the restart and before a menu is made.
    Restart();
    test::UseCatalogue(dataDir(), kCatalogue);
    MakePopup();
    LN_MainMenuHandler* menu = SettledMenu();
    // Replaces the buying step with one that reports failure, so the charged 1000 has to come back
    // and the log has to mention the refund.
    if (c.failBuy) menu->buyCarOperation = [](int) -> engine::AsyncTask<bool> { co_return false; };
    ShowCar(menu, c.car);
    menu->BuyCar();
    const PopupSystem::PopupData* shown = Popup::Instance()->currentPopup();
    ASSERT_NE(shown, nullptr) << c.what;
    EXPECT_EQ(shown->title, "?");
    ASSERT_EQ(shown->buttons.size(), 2u);
    // The order of the buttons fixes the meaning of the answers in the table: 0 declines and 1
    // accepts.
    EXPECT_EQ(shown->buttons[0].title, "No");
    EXPECT_EQ(shown->buttons[1].title, "Yes");
    // Spending 4500 here leaves 500, less than the price of 1000, so the accepted purchase must
    // fail without taking more. Stepping to Dear must not change which car is bought.
    if (c.meanwhile) c.meanwhile(*this, menu);
    Answer(c.answer);
    // The purchase is waiting on the answer; this frame lets it run on before the results are
    // read.
    harness.Step();
    EXPECT_EQ(Money(), c.money) << c.what;
    for (int car : {kCheap, kDear}) {
      bool expected = std::find(c.owned.begin(), c.owned.end(), car) != c.owned.end();
      EXPECT_EQ(Owned(car), expected) << c.what << ", car " << car;
    }
    EXPECT_EQ(log().Contains("refunded"), c.failBuy) << c.what;
  }
}

TEST_F(MainMenuHandlerTest, PurchaseRefusals) {
  MakePopup();
  LN_MainMenuHandler* menu = SettledMenu();
  menu->BuyCar();  // the free car, owned by being shown
  EXPECT_TRUE(log().Contains("Car is already owned!"));
  EXPECT_EQ(Popup::Instance()->currentPopup(), nullptr);

  ShowCar(menu, kDear);
  menu->BuyCar();
  const PopupSystem::PopupData* shown = Popup::Instance()->currentPopup();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->title, "Oops");
  EXPECT_EQ(shown->description, "Not enough");
  ASSERT_EQ(shown->buttons.size(), 1u);
  EXPECT_EQ(shown->buttons[0].title, "OK");
  // The notice has no completion source because no code waits for its answer, so the helper Answer
  // cannot be used on it and tests just close it.
  EXPECT_FALSE(shown->CompletionSource);
  EXPECT_EQ(Money(), kStartMoney);
  EXPECT_FALSE(Owned(kDear));
}

// A press with the gate closed sends nothing and does not use up the single report. The first
// press with it open reports Dear and 5000 although the car cannot be afforded, and the later
// press on Cheap adds nothing.
TEST_F(MainMenuHandlerTest, FirstBuyIsReportedOncePerInstallWhenTheGateIsOpen) {
  std::vector<std::string> events;
  engine::services::AnalyticsService::eventReported.AddHandler(
      [&](const engine::services::AnalyticsEvent& e) { events.push_back(e.name + " " + e.parameters); });
  MakePopup();
  LN_MainMenuHandler* menu = SettledMenu();
  ShowCar(menu, kDear);
  menu->BuyCar();
  EXPECT_TRUE(events.empty()) << "gate closed";
  Popup::Instance()->Close();

  // This preference is the gate: the same press reported nothing before it was set.
  PlayerPrefs::SetInt("TallyEventsEnabled", 1);
  menu->BuyCar();  // unaffordable, still the first press
  Popup::Instance()->Close();
  ShowCar(menu, kCheap);
  menu->BuyCar();
  Answer(0);
  EXPECT_EQ(events, (std::vector<std::string>{R"(First Car Buy {"car":"Dear","money":5000})"}));
}

TEST_F(MainMenuHandlerTest, OnlyOwnedCarsAreSelected) {
  MakePopup();
  LN_MainMenuHandler* menu = SettledMenu();
  ShowCar(menu, kGift);
  menu->SelectCar();
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedPlayerCarIndex", -1), kGift);
  ShowCar(menu, kCheap);
  menu->SelectCar();
  // SelectCar leaves the stored index alone for a car that is not owned, so the preference still
  // names Gift until Cheap is bought.
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedPlayerCarIndex", -1), kGift) << "not owned: the last owned car stays";
  menu->BuyCar();
  Answer(1);
  menu->SelectCar();
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedPlayerCarIndex", -1), kCheap);

  // The next launch shows the selected car and knows it is owned.
  PlayerPrefs::Save();
  // Both stores are written out before the restart, because the selection, the ownership and the
  // money must all survive it. The old menu pointer is no longer valid afterwards and is replaced
  // below.
  engine::EncryptedPrefs::Save();
  Restart();
  test::UseCatalogue(dataDir(), kCatalogue);
  menu = SettledMenu();
  EXPECT_EQ(ShownCar(menu), "Cheap");
  EXPECT_TRUE(Owned(kCheap));
  EXPECT_EQ(Money(), kStartMoney - 1000);
}

}  // namespace

namespace {

// Adds a record of scene loads and a loading screen to the menu fixture. The handler is added
// after the base set-up has loaded Menu, so that first load is not in the list.
class RaceStartTest : public MainMenuHandlerTest {
 protected:
  void SetUp() override {
    MainMenuHandlerTest::SetUp();
    engine::SceneManager::sceneLoaded.AddHandler([this](engine::Scene scene, engine::LoadSceneMode) {
      loads.push_back(scene.name());
    });
  }

  LN_LoadingScreen* MakeScreen() {
    engine::Prefab prefab{"Loading Screen", [](GameObject& root) {
                            auto* screen = root.AddComponent<LN_LoadingScreen>();
                            screen->group = root.AddComponent<engine::CanvasGroup>();
                            screen->slider = root.AddComponent<engine::Slider>();
                            screen->text = root.AddComponent<engine::Text>();
                          }};
    return engine::InstantiateAs<LN_LoadingScreen>(prefab);
  }

  std::vector<std::string> loads;
};

TEST_F(RaceStartTest, WithoutAChosenSceneTheMenuStays) {
  LN_MainMenuHandler* menu = SettledMenu();
  loads.clear();
  menu->StartRace();
  harness.StepFrames(5);
  // Five frames give a load that was started by mistake time to show up in the list.
  EXPECT_TRUE(loads.empty());
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "No race scene chosen"));
  EXPECT_EQ(LN_MainMenuHandler::async(), nullptr);
}

TEST_F(RaceStartTest, StartStoresTheChoiceAndLoadsOnceBehindTheScreen) {
  MakePopup();
  LN_LoadingScreen* screen = MakeScreen();
  LN_MainMenuHandler* menu = SettledMenu();
  ShowCar(menu, kGift);
  menu->SelectScene("Highway");
  menu->SelectMode(2);
  menu->SetMultiplayer(5);
  EXPECT_EQ(engine::EncryptedPrefs::GetString("SelectedScene"), "Highway");
  EXPECT_EQ(engine::EncryptedPrefs::GetInt("SelectedModeIndex", -1), 2);
  EXPECT_EQ(engine::EncryptedPrefs::GetInt("Multiplayer", -1), 5) << "the state is stored as given";
  loads.clear();
  menu->StartRace();
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedPlayerCarIndex", -1), kGift) << "start selects the shown car";
  EXPECT_TRUE(screen->Enabled);
  // One frame passes so that the second press meets a load that is already running, not one begun
  // in the same frame.
  harness.Step();
  menu->StartRace();  // a second press while the first load runs
  ASSERT_TRUE(harness.StepUntil([&] { return !loads.empty(); }, 200));
  // The extra frames would reveal a second load following the first; the list must still hold
  // Highway just once.
  harness.StepFrames(3);
  EXPECT_EQ(loads, (std::vector<std::string>{"Highway"}));
  EXPECT_TRUE(LN_MainMenuHandler::async()->isDone());
  EXPECT_GE(LN_MainMenuHandler::LoadingProgress(), 0.7f) << "the warm-up share is complete";
}

// The progress call is static and accepts a null screen, so these cases need neither a menu nor a
// scene.
class ReportLoadingProgressTest : public test::EngineTest {};

// The shown value is 0.7 times the warm-up plus 0.3 times the load, where a load of 0.9 already
// counts as full. So 1 and 0.45 give 0.7 + 0.3 * 0.5 = 0.85. A lower result never replaces a
// higher one.
TEST_F(ReportLoadingProgressTest, WarmUpTakesSevenTenthsAndTheBarNeverMovesBack) {
  const struct {
    float warmup, load, shown;
  } steps[] = {
      {0, 0, 0},     {0.5f, 0, 0.35f}, {1, 0, 0.7f},    {1, 0.45f, 0.85f},
      {1, 0.9f, 1},  {1, 1, 1},        {0.2f, 0, 1},  // a later, smaller report changes nothing
  };
  for (const auto& s : steps) {
    LN_MainMenuHandler::ReportLoadingProgress(nullptr, s.warmup, s.load);
    EXPECT_NEAR(LN_MainMenuHandler::LoadingProgress(), s.shown, 1e-6f) << s.warmup << " " << s.load;
  }
  // Progress is shared static state that stands at 1 by now; without the restart no lower value
  // could be seen.
  Restart();
  LN_MainMenuHandler::ReportLoadingProgress(nullptr, 1, 0);
  // On its own this report is worth 0.3 / 0.9 * 0.3 = 0.1, below the 0.7 already reached, so the
  // value stays.
  LN_MainMenuHandler::ReportLoadingProgress(nullptr, 0, 0.3f);
  EXPECT_NEAR(LN_MainMenuHandler::LoadingProgress(), 0.7f, 1e-6f) << "the load phase starts below the warm-up";
}

TEST_F(MainMenuHandlerTest, TheMenuKeepsTheHubWithAViewAcrossScenesAndDropsOneWithout) {
  auto* viewless = engine::GameObject::Create("Old Hub")->AddComponent<LN_NetplayHandler>();
  // The menu destroys this hub, so it is watched through a Ref and the raw pointer is not used
  // again.
  engine::Ref<engine::GameObject> viewlessObject(viewless->gameObject());
  auto* hub = hubtest::WithView<LN_NetplayHandler>("LN_NetplayHandler", LN_NetplayHandler::SceneViewId,
                                                   [](engine::GameObject& root) { root.AddComponent<LN_NetplayHandler>(); });
  SettledMenu();
  EXPECT_EQ(LN_NetplayHandler::Instance(), hub);
  EXPECT_FALSE(viewlessObject) << "a hub without a view stays";
  engine::SceneManager::LoadScene("Highway");
  // The load must finish and the old scene's objects must be gone before the hub is looked up
  // again; the scene check confirms the first part.
  harness.StepFrames(2);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Highway");
  EXPECT_EQ(LN_NetplayHandler::Instance(), hub) << "the hub went with the menu scene";
}

TEST_F(MainMenuHandlerTest, TheMenuDropsTheRoomObserverLeftFromARace) {
  LN_NetplayObserver* old = LN_NetplayObserver::Instance();
  // Marks the old observer, so the false flag at the end shows that Instance() returned a new
  // object.
  old->receivedRoomInfo = true;
  // Being inactive hides the object from lookups that cover only active ones, so the menu has to
  // reach it in another way.
  old->gameObject()->SetActive(false);
  engine::Ref<engine::GameObject> oldObject(old->gameObject());
  SettledMenu();
  EXPECT_FALSE(oldObject) << "an inactive kept observer is found and destroyed too";
  LN_NetplayObserver* fresh = LN_NetplayObserver::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->receivedRoomInfo);
}

TEST_F(MainMenuHandlerTest, AnObserverAskedForInTheMenusFirstFrameOutlivesIt) {
  engine::Ref<engine::GameObject> oldObject(LN_NetplayObserver::Instance()->gameObject());
  // The menu is not settled here, so no frame passes and the old observer is still waiting for its
  // destruction when the next one is asked for.
  MakeMenu();
  // The lobby asks for the observer in the same frame the menu destroys the old one.
  engine::Ref<LN_NetplayObserver> asked(LN_NetplayObserver::Instance());
  harness.Step();
  // After the step the old object is gone and the one handed out earlier is still alive and is
  // still the instance.
  EXPECT_FALSE(oldObject);
  EXPECT_TRUE(asked) << "the lobby was handed the dying observer";
  EXPECT_EQ(LN_NetplayObserver::Instance(), asked.get());
}

}  // namespace
