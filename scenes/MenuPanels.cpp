/*
 * Assembles menu panels as object trees under the given canvas and wires their components
 * together. Each builder makes its objects, fills the component fields and connects the buttons,
 * and the components do the rest once the menu runs. Click handlers hold engine::Ref handles and
 * test them before use, so a click after the target is gone does nothing. Several objects are
 * switched off before their component is added and on again once its fields are set, so that the
 * component wakes with them filled. The traffic and task panels stay off until their buttons show
 * them.
 */
#include "MenuPanels.h"

#include <memory>
#include <string>
#include <tuple>

#include "ButtonHaptics.h"
#include "MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/data/Settings.h"
#include "engine/services/RewardedAdSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "input/UiNavigationScope.h"
#include "menu/FirstTimeTip.h"
#include "menu/LN_CustomizationUIManager.h"
#include "menu/UIRectCulling.h"
#include "menu/SliderText.h"
#include "progression/DailyTasksUIManager.h"
#include "progression/MoneyButton.h"
#include "progression/MoneyManager.h"
#include "progression/MoneyRewardAd.h"
#include "progression/OpenURL.h"
#include "progression/RewardedAd.h"
#include "progression/SocialPrompt.h"
#include "progression/TaskUIItem.h"
#include "progression/TasksButton.h"
#include "traffic/LN_TrafficSettings.h"

using engine::GameObject;
using MenuWidgets::Child;
using MenuWidgets::Label;

namespace {

engine::LocalizedPhrase Phrase(const char* key) { return engine::LocalizedPhrase("Texts", key); }

// Wraps MenuWidgets::Press so the button also gets the tap haptic. The returned pointer lets a
// caller store the button in a component field, as BuildCustomization does.
template <class F>
engine::Button* MenuButton(const std::string& name, GameObject* parent, F onClick) {
  engine::Button* button = MenuWidgets::Press(name, parent, std::move(onClick));
  BindTapHaptic(button->gameObject());
  return button;
}

// One row of the tasks panel; rows scrolled out of view stop drawing.
engine::PrefabRef TaskRow() {
  // The builder captures nothing, so every row made from this prefab gets its own children and its
  // own wiring, with no state shared between rows.
  return std::make_shared<engine::Prefab>(engine::Prefab{"Task", [](GameObject& root) {
    engine::RectTransform::Ensure(&root);
    root.AddComponent<engine::Image>();
    root.AddComponent<UIRectCulling>();
    auto* row = root.AddComponent<TaskUIItem>();
    row->group = root.AddComponent<engine::CanvasGroup>();
    row->icon = Child("Icon", &root)->AddComponent<engine::Image>();
    row->titleText = Label("Title", &root);
    row->descriptionText = Label("Description", &root);
    row->progressText = Label("Progress", &root);
    row->progressSlider = Child("Progress Bar", &root)->AddComponent<engine::Slider>();
    row->rewardText = Label("Reward", &root);
    // The click handler is empty on purpose of wiring: the row receives the button itself through
    // claimButton, so any action on a claim has to come from there.
    engine::Button* claim = MenuWidgets::Press("Claim", &root, [] {});
    row->claimButton = claim;
    // Press puts its text on a child named Label, not on the button's own object, hence the search
    // through the children.
    row->rewardTextButton = claim->gameObject()->GetComponentInChildren<engine::Text>();
  }});
}

}  // namespace

namespace MenuPanels {

void BuildTraffic(GameObject* canvas) {
  GameObject* panel = Child("Traffic Panel", canvas);
  // Off before the settings component is added, so its three slider fields are set by the time the
  // panel is first shown.
  panel->SetActive(false);
  auto* traffic = panel->AddComponent<LN_TrafficSettings>();
  // Ranges of the three sliders; each shows its value beside it.
  auto slider = [panel](const char* name, float min, float max, const char* postfix) {
    auto* bar = Child(name, panel)->AddComponent<engine::Slider>();
    bar->SetMinValue(min);
    bar->SetMaxValue(max);
    bar->SetWholeNumbers(true);
    // SliderText sits on the label's own object, next to the Text it belongs with, and is pointed
    // at the bar. Whole numbers and F0 go together: a speed of 120 with its postfix reads "120
    // km/h".
    auto* value = Label("Value", bar->gameObject())->gameObject()->AddComponent<SliderText>();
    value->slider = bar;
    value->postfix = postfix;
    value->format = "F0";
    return bar;
  };
  traffic->amount = slider("Amount", 10, 60, " cars");
  traffic->speed = slider("Speed", 60, 200, " km/h");
  traffic->agression = slider("Aggression", 0, 100, " %");
  // Both buttons share this handle. The opener lives on the canvas, outside the panel, because a
  // button inside a hidden panel could not be clicked to show it.
  engine::Ref<GameObject> shown(panel);
  MenuButton("Close Traffic", panel, [shown] {
    if (shown) shown->SetActive(false);
  });
  MenuButton("Traffic", canvas, [shown] {
    if (shown) shown->SetActive(true);
  });
}

void BuildTasks(GameObject* canvas) {
  GameObject* panel = Child("Daily Tasks Panel", canvas);
  panel->SetActive(false);
  auto* tasks = panel->AddComponent<DailyTasksUIManager>();
  tasks->taskListParent = Child("Task List", panel)->transform();
  // The list starts empty: the manager gets the parent and the row prefab, and no row is made
  // here.
  tasks->taskItemPrefab = TaskRow();
  tasks->streakTitleText = Label("Streak Title", panel, "Daily streak");
  tasks->streakDescriptionText = Label("Streak Description", panel, "Come back every day to raise the bonus.");
  tasks->streakSlider = Child("Streak Bar", panel)->AddComponent<engine::Slider>();
  tasks->streakProgressText = Label("Streak Days", panel);
  tasks->streakBonusText = Label("Streak Bonus", panel);
  tasks->bonusText = Phrase("Task bonus");
  engine::Ref<GameObject> shown(panel);
  MenuButton("Close Tasks", panel, [shown] {
    if (shown) shown->SetActive(false);
  });

  // Unlike the panel, the opener is off only while it is being wired; it goes on again at the end
  // of this function, when TasksButton has both of its text objects.
  GameObject* opener = Child("Tasks", canvas);
  opener->SetActive(false);
  auto* state = opener->AddComponent<TasksButton>();
  state->clearText = Label("Label", opener, "Tasks")->gameObject();
  state->rewardTextButton = Label("Reward Waiting", opener, "Reward waiting!")->gameObject();
  opener->AddComponent<engine::Image>();
  engine::Ref<TasksButton> report(state);
  // The two handles are tested separately, so the panel still opens if the TasksButton is gone,
  // and the tally is still reported if the panel is.
  opener->AddComponent<engine::Button>()->onClick.AddHandler([shown, report] {
    if (shown) shown->SetActive(true);
    if (report) report->ReportEventTally();
  });
  BindTapHaptic(opener);
  opener->SetActive(true);
}

void BuildMoneyOffer(GameObject* canvas) {
  GameObject* placement = Child("Money Ad", canvas);
  placement->AddComponent<engine::services::RewardedAdSource>();
  auto* ad = placement->AddComponent<AdWrappers::RewardedAd>();
  ad->placeName = "Money";
  // Payment hangs on the ad's reward event and not on the button: the button only calls Show, and
  // MoneyRewardAd::Reward runs when RewardedAd raises OnReward.
  ad->OnReward.Add(placement->AddComponent<AdWrappers::MoneyRewardAd>(), &AdWrappers::MoneyRewardAd::Reward);
  placement->AddComponent<AdWrappers::MoneyManager>()->rewardedAd = ad;

  auto* offer = Child("Free Money", canvas)->AddComponent<AdWrappers::MoneyButton>();
  offer->watchAdTitle = Phrase("Watch ad title");
  offer->watchAd = Phrase("Watch ad text");
  offer->yes = Phrase("Yes");
  offer->no = Phrase("No");
  GameObject* go = offer->gameObject();
  go->AddComponent<engine::Image>();
  // Calls keeps a Ref to the offer, so the click is dropped once that component is destroyed.
  go->AddComponent<engine::Button>()->onClick.AddHandler(MenuWidgets::Calls(offer, &AdWrappers::MoneyButton::Show));
  Label("Label", go, "Free Money");
  BindTapHaptic(go);
}

void BuildSocialLinks(GameObject* canvas) {
  // The game's own pages, from the settings.
  const std::string tikTok = engine::Settings::GetOr("social.tikTokUrl", "");
  // The two addresses are read once and used twice, by the page buttons and by the prompt below,
  // so both lead to the same pages.
  const std::string telegram = engine::Settings::GetOr("social.telegramUrl", "");

  GameObject* links = Child("Community", canvas);
  for (auto [name, network, url] : {std::tuple{"TikTok", SocialNetwork::TikTok, tikTok},
                                    std::tuple{"Telegram", SocialNetwork::Telegram, telegram}}) {
    GameObject* go = Child(name, links);
    // Each button stays off until its texts, network and badge are set, then goes on at the end of
    // its pass through the loop.
    go->SetActive(false);
    auto* link = go->AddComponent<OpenURL>();
    link->title = Phrase("Link title");
    link->desc = Phrase("Link text");
    link->yes = Phrase("Yes");
    link->no = Phrase("No");
    link->network = network;
    GameObject* badge = Child("Reward Badge", go);
    link->rewardBadge = badge;
    link->rewardText = Label("Reward", badge);
    go->AddComponent<engine::Image>();
    engine::Ref<OpenURL> ref(link);
    // The init capture gives the handler its own copy of the address. The loop's variable ends
    // with the pass, long before a click can come.
    go->AddComponent<engine::Button>()->onClick.AddHandler([ref, url = url] {
      if (ref) ref->Open(url);
    });
    Label("Label", go, name);
    BindTapHaptic(go);
    go->SetActive(true);
  }

  auto* prompt = Child("Community Prompt", canvas)->AddComponent<SocialPrompt>();
  prompt->title = Phrase("Social title");
  prompt->tikTokText = Phrase("Social TikTok text");
  prompt->telegramText = Phrase("Social Telegram text");
  prompt->no = Phrase("No");
  prompt->open = Phrase("Open");
  prompt->rewardTitle = Phrase("Social reward title");
  prompt->claim = Phrase("Claim");
  prompt->tikTokUrl = tikTok;
  prompt->telegramUrl = telegram;
}

void BuildCustomization(GameObject* canvas, GameObject* garage) {
  GameObject* bar = Child("Customization", canvas);
  auto* ui = bar->AddComponent<LN_CustomizationUIManager>();
  ui->customization = garage;
  auto* tip = bar->AddComponent<FirstTimeTip>();
  tip->tip = Phrase("Tip garage");

  engine::Ref<LN_CustomizationUIManager> owner(ui);
  // Takes a pointer to the manager's panel field instead of the panel, and reads it only at the
  // click. The panel fields are not set in this function, so they may be filled after it returns,
  // but must be filled before the player presses the button.
  auto opens = [owner](engine::Ref<GameObject> LN_CustomizationUIManager::*panel) {
    return [owner, panel] {
      if (owner) owner->OpenCustomizationPanel(((*owner).*panel).get());
    };
  };
  GameObject* buttons = Child("Customization Buttons", bar);
  ui->paintsButton = MenuButton("Paints", buttons, opens(&LN_CustomizationUIManager::paints));
  ui->wheelsButton = MenuButton("Wheels", buttons, opens(&LN_CustomizationUIManager::wheels));
  engine::Ref<FirstTimeTip> firstTip(tip);
  engine::Ref<GameObject> shop(garage);
  // Does more than its neighbours, in a fixed order: navigation scope on, panel opened, tip shown.
  // The scope is looked up at the click, so it may be added to the garage after this function;
  // without a garage or a scope the panel still opens.
  ui->customizationButton = MenuButton("Tuning", buttons, [open = opens(&LN_CustomizationUIManager::customization), firstTip, shop] {
    // The pad follows into the garage before the tip shows, so the tip's popup is on top of it.
    if (auto* walk = shop ? shop->GetComponent<GameInput::UiNavigationScope>() : nullptr) walk->SetEnabled(true);
    open();
    if (firstTip) firstTip->ShowTipFirstTime();
  });
  ui->upgradesButton = MenuButton("Upgrades", buttons, opens(&LN_CustomizationUIManager::upgrades));
  ui->spoilersButton = MenuButton("Spoilers", buttons, opens(&LN_CustomizationUIManager::spoilers));
  ui->sirensButton = MenuButton("Sirens", buttons, opens(&LN_CustomizationUIManager::sirens));
  ui->decalsButton = MenuButton("Decals", buttons, opens(&LN_CustomizationUIManager::decals));
  ui->neonsButton = MenuButton("Neons", buttons, opens(&LN_CustomizationUIManager::neons));

  // Each rating bar with its value as a percentage beside it; the bars move without notification.
  GameObject* ratings = Child("Ratings", bar);
  // Captures by reference, which is fine only because it is called within this function and never
  // stored, unlike the click handlers above.
  auto rating = [&](const char* name) {
    auto* slider = Child(name, ratings)->AddComponent<engine::Slider>();
    GameObject* label = Child(std::string(name) + " Value", ratings);
    // The bar's object is active here, so the label is switched off by hand while SliderText gets
    // its slider and format. In the traffic panel the hidden parent does this.
    label->SetActive(false);
    label->AddComponent<engine::Text>();
    auto* value = label->AddComponent<SliderText>();
    value->slider = slider;
    // P0 turns a fraction into a whole percentage, so 0.75 reads as 75 with a percent sign. The
    // bars are therefore meant to carry values from 0 to 1.
    value->format = "P0";
    label->SetActive(true);
    return slider;
  };
  ui->engine = rating("Engine");
  ui->handling = rating("Handling");
  ui->brake = rating("Brake");
  ui->speed = rating("Speed");
}

}  // namespace MenuPanels
