/*
 * Builds the race interface as a tree of objects under one root canvas. BuildRaceInterface reads
 * the online flag and runs the builders in turn; each creates objects, adds components and stores
 * the references those components need. Most builders keep their root inactive while they fill it
 * and switch it on last, so components wake with their fields set; new fields must be assigned
 * before that last step. Clicks and ad events are lambdas that call into the menu, the race
 * handler or the ad components. BuildPauseMenu also returns the parts on which the online players
 * panel is built.
 */
#include "RaceInterface.h"

#include "RaceDrone.h"
#include "RaceNetplayUI.h"
#include "SettingsScreen.h"
#include "TouchControls.h"

#include <initializer_list>

#include "camera/Kinemo_CameraSettingsHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleDashboardButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/render/Animator.h"
#include "race/LN_CountDown.h"
#include "engine/services/InterstitialAdSource.h"
#include "engine/services/RewardedAdSource.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/AdIntervalCounter.h"
#include "progression/InterstitialAd.h"
#include "progression/RewardedAd.h"
#include "race/LN_FinishCamera.h"
#include "race/LN_UIButtonSlideAnimation.h"
#include "race/LN_UIButtonSound.h"
#include "race/LN_UIFade.h"
#include "race/LN_UICountDown.h"
#include "race/LN_UIDynamicScoreDisplayer.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_UICountAnimation.h"
#include "race/LN_UIFlash.h"
#include "race/LN_UIGameOverPanel.h"
#include "race/LN_UIGameplayPanel.h"
#include "race/LN_UIHorn.h"
#include "race/LN_UIOptionsHandler.h"
#include "vehicle/Kinemo_UI_Visual_Dashboard.h"
#include "vehicle/ZeroTo100Calculator.h"
#include "vehicle/ZeroTo100Display.h"

using engine::GameObject;

namespace {

// Parents without keeping the world placement, so the new object takes its place relative to
// `parent`. Pass `active = false` when components are to be added and filled first: they then wake
// at the later SetActive(true), with their references in place.
GameObject* Child(GameObject* parent, const char* name, bool active = true) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->SetActive(active);
  return go;
}

engine::Text* Label(GameObject* parent, const char* name) { return Child(parent, name)->AddComponent<engine::Text>(); }

// A label inside the image that slides in and out with it.
engine::Text* Widget(GameObject* parent, const char* name, engine::Vector2 at) {
  // The position goes on the image while the label is what the caller gets, so the part that
  // slides is the parent of the returned text.
  auto* image = Child(parent, name)->AddComponent<engine::Image>();
  image->rectTransform()->SetAnchoredPosition(at);
  return Label(image->gameObject(), "Text");
}

// Every button of the race screen clicks when pressed.
engine::Button* Button(GameObject* parent, const char* name, bool active = true) {
  GameObject* go = Child(parent, name, active);
  go->AddComponent<LN_UIButtonSound>();
  return go->AddComponent<engine::Button>();
}

// The race screen's needles: revolutions and speed, each with its number, the gear and the
// wipers button.
void BuildDashboard(GameObject* content) {
  GameObject* root = Child(content, "Dashboard", false);
  auto* dash = root->AddComponent<Kinemo_UI_Visual_Dashboard>();
  dash->gear = Label(root, "Gear");
  // Both dials use the RPMDial type, so for the speed dial `maxRpm` holds a speed. `dial` is a
  // reference: the lambda writes straight into the dashboard's fields. The two needles share a
  // range of 240 degrees, from 120 down to -120.
  auto needle = [root](Kinemo_UI_Visual_Dashboard::RPMDial& dial, const char* name, float maxValue) {
    GameObject* go = Child(root, name);
    dial.dial = go->transform();
    dial.text = Label(go, "Value");
    dial.minAngle = 120;
    dial.maxAngle = -120;
    dial.maxRpm = maxValue;
  };
  needle(dash->rPMDial, "RPM Needle", 8000);
  needle(dash->speedDial, "Speed Needle", 260);
  dash->speedDial.colorText = true;
  // The wipers switch of the vehicle package: automatic or off.
  Child(root, "Wipers")->AddComponent<engine::vehicle::VehicleDashboardButton>()->buttonType =
      engine::vehicle::VehicleDashboardButton::ButtonType::Wipers;
  // Content above is still inactive, so this only marks the dashboard as on; it wakes once Content
  // is shown.
  root->SetActive(true);
}

// The 0-100 plate at the top of the screen, beside the speed readout.
void BuildZeroTo100(GameObject* canvas, engine::Text* speed) {
  // The calculator has an object of its own outside the canvas, so switching off the plate does
  // not switch off the timing.
  auto* timer = GameObject::Create("ZeroTo100")->AddComponent<ZeroTo100Calculator>();
  GameObject* root = Child(canvas, "ZeroTo100 Plate", false);
  auto* rect = engine::RectTransform::Ensure(root);
  // Anchors and pivot at {0, 1} pin the plate to the top left corner of the canvas, so size and
  // offset count from there: with y at -24 and a height of 70 it covers 24 to 94 units below the
  // top edge.
  rect->SetAnchorMin({0, 1});
  rect->SetAnchorMax({0, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({320, 70});
  rect->SetAnchoredPosition({0, -24});
  auto* plate = root->AddComponent<ZeroTo100Display>();
  plate->calculator = timer;
  plate->canvas = root->AddComponent<engine::Canvas>();
  plate->plate = rect;
  plate->labelText = Label(root, "Label");
  plate->valueText = Label(root, "Value");
  plate->metricLabel = {"Texts", "Acceleration 0-100"};
  plate->imperialLabel = {"Texts", "Acceleration 0-60"};
  plate->secondsSuffix = {"Texts", "Acceleration seconds"};
  // The plate needs the rect of the speed label, so BuildHud has to create that label before it
  // calls this function.
  plate->keepClearOf = engine::RectTransform::Ensure(speed->gameObject());
  root->SetActive(true);
}

// The near-miss pop-up: a panel that slides in from the right edge with the summed score.
void BuildNearMissPopup(GameObject* content) {
  GameObject* panel = Child(content, "Near Miss", false);
  auto* popup = panel->AddComponent<LN_UIDynamicScoreDisplayer>();
  auto* image = Child(panel, "Panel")->AddComponent<engine::Image>();
  popup->scorePanel = image->rectTransform();
  popup->scoreText = Label(image->gameObject(), "Score");
  // Both positions share y = 250, so the panel moves straight sideways: 300 units between hidden
  // at x = 700 and shown at x = 400.
  popup->disabledPosition = {700, 250};
  popup->enabledPosition = {400, 250};
  panel->SetActive(true);
}

// The count-down over the start: 3, 2, 1 and the go sign. Its animation starts the count.
void BuildCountDown(GameObject* canvas) {
  GameObject* root = Child(canvas, "Count Down", false);
  auto* animator = root->AddComponent<engine::render::Animator>();
  root->AddComponent<LN_UICountDown>();
  auto* count = root->AddComponent<LN_CountDown>();
  count->text = Label(root, "Number");
  // `goText` refers to the object, not to its label: the sign starts hidden and appears when that
  // object is switched on.
  count->goText = Child(root, "Go", false);
  Label(count->goText.get(), "Text")->SetText("GO!");
  // The handler is stored in the animator, so it holds a Ref and tests it: an event that arrives
  // after the count is gone does nothing.
  engine::Ref<LN_CountDown> started(count);
  animator->AddTriggerEvent("Count", [started] {
    if (started) started->StartCountDown();
  });
  root->SetActive(true);
}

// Root and Content both start inactive, but only the root is switched on here; Content stays
// hidden when this returns. The online sub-panel goes in before the root wakes. The 0-100 plate
// and the count-down hang on the canvas instead of Content, so hiding Content does not hide them.
void BuildHud(GameObject* canvas, bool online) {
  GameObject* root = Child(canvas, "Gameplay Panel", false);
  auto* hud = root->AddComponent<LN_UIGameplayPanel>();
  GameObject* content = Child(root, "Content", false);
  hud->content = content;
  hud->score = Label(content, "Score");
  hud->speed = Label(content, "Speed");
  hud->distance = Label(content, "Distance");
  hud->combo = Widget(content, "Combo", {-300, 200});
  hud->highSpeed = Widget(content, "High Speed", {300, 150});
  hud->oppositeDirection = Widget(content, "Opposite Direction", {-300, 100});
  hud->timeLeft = Widget(content, "Time Attack", {0, 300});
  GameObject* damage = Child(content, "Damage");
  hud->damageSlider = damage->AddComponent<engine::Slider>();
  // Damage is shown on a scale that ends at 100; the bomb slider below keeps its default range.
  hud->damageSlider->SetMaxValue(100);
  GameObject* bomb = Child(content, "Bomb");
  engine::RectTransform::Ensure(bomb)->SetAnchoredPosition({-300, 50});
  hud->bombSlider = bomb->AddComponent<engine::Slider>();
  Child(content, "Horn")->AddComponent<LN_UIHorn>();
  Child(content, "Flash")->AddComponent<LN_UIFlash>();
  BuildNearMissPopup(content);
  BuildDashboard(content);
  if (online) BuildRaceNetplayHud(root);
  root->SetActive(true);
  BuildZeroTo100(canvas, hud->speed.get());
  BuildCountDown(canvas);
}

// One slider of the camera panel: the helper's field it fills and its range (scene data).
struct CameraSliderRow {
  // A pointer to member: it says which slider reference of the helper to fill, so one loop can
  // serve fields with different names.
  engine::Ref<engine::Slider> Kinemo_CameraSettingsHelper::*field;
  const char* name;
  float minValue, maxValue;
};

// The row's name only names the object, so "Height" can appear in both groups while the fields
// stay distinct.
void AddCameraSliders(GameObject* group, Kinemo_CameraSettingsHelper* helper,
                      std::initializer_list<CameraSliderRow> sliders) {
  for (const CameraSliderRow& row : sliders) {
    auto* slider = Child(group, row.name)->AddComponent<engine::Slider>();
    slider->SetMinValue(row.minValue);
    slider->SetMaxValue(row.maxValue);
    // For the row {&H::fovMin, "Field of View", 40, 150} this reads `helper->fovMin = slider`. The
    // range is already set by then, so the helper receives a slider limited to 40 to 150.
    helper->*row.field = slider;
  }
}

// The camera panel of the pause options: the chase view's sliders or the hood view's, by view.
void BuildCameraPanel(GameObject* options) {
  using H = Kinemo_CameraSettingsHelper;
  // Both groups and all their sliders are handed to the helper before the panel is switched on, so
  // none of these references is empty when it wakes.
  GameObject* panel = Child(options, "Camera Settings", false);
  auto* helper = panel->AddComponent<H>();
  helper->tps = Child(panel, "TPS");
  AddCameraSliders(helper->tps.get(), helper,
                   {{&H::height, "Height", -1, 1},
                    {&H::distance, "Distance", -3, 3},
                    {&H::pitch, "Pitch", 0, 20},
                    {&H::dinamics, "Dynamics", 0, 3},
                    {&H::rotation, "Rotation", 0, 1},
                    {&H::shake, "Shake", 0, 2},
                    {&H::fovMin, "Field of View", 40, 150}});
  helper->fps = Child(panel, "FPS");
  AddCameraSliders(helper->fps.get(), helper,
                   {{&H::heightFps, "Height", -0.5f, 0.5f},
                    {&H::distanceFps, "Distance", -0.5f, 0.5f},
                    {&H::dinamicsFps, "Dynamics", 0, 3},
                    {&H::shakeFps, "Shake", 0, 2},
                    {&H::fovFps, "Field of View", 40, 150}});
  // The button sits under the helper's own object and goes away with it, which is why a raw
  // pointer is enough in the handler.
  Button(panel, "Reset")->onClick.AddHandler([helper] { helper->ResetValues(); });
  panel->SetActive(true);
}

// Two pages share the Paused object: Buttons, and Options, which starts hidden; OptionsMenu(true)
// and OptionsMenu(false) lead from one to the other. The menu component sits on the root, outside
// Paused, so it stays active while Paused is off. Its handlers capture `menu` raw because the
// buttons are descendants of its object. Paused is still off when this returns.
PauseMenuParts BuildPauseMenu(GameObject* canvas) {
  GameObject* root = Child(canvas, "Pause Menu", false);
  auto* menu = root->AddComponent<LN_UIOptionsHandler>();
  menu->pausedMenu = Child(root, "Paused", false);
  // The right side of an assignment is evaluated first since C++17, so the CanvasGroup is already
  // on the object when the fade is added.
  menu->pausedMenu->AddComponent<LN_UIFade>()->canvasGroup = menu->pausedMenu->AddComponent<engine::CanvasGroup>();
  menu->pausedButtons = Child(menu->pausedMenu.get(), "Buttons");
  menu->optionsMenu = Child(menu->pausedMenu.get(), "Options", false);
  GameObject* buttons = menu->pausedButtons.get();
  Button(buttons, "Resume")->onClick.AddHandler([menu] { menu->ResumeGame(); });
  auto* restart = Button(buttons, "Restart");
  restart->onClick.AddHandler([menu] { menu->RestartGame(); });
  // The menu keeps the objects of Restart and Respawn besides their click handlers, so it can show
  // or hide these two by itself.
  menu->restartButton = restart->gameObject();
  auto* respawn = Button(buttons, "Respawn");
  respawn->onClick.AddHandler([menu] { menu->Respawn(); });
  menu->respawnButton = respawn->gameObject();
  Button(buttons, "Options")->onClick.AddHandler([menu] { menu->OptionsMenu(true); });
  Button(buttons, "Camera")->onClick.AddHandler([menu] { menu->ChangeCamera(); });
  Button(buttons, "Main Menu")->onClick.AddHandler([menu] { menu->MainMenu().Forget(); });
  BuildCameraPanel(menu->optionsMenu.get());
  BuildSettingsScreen(menu->optionsMenu.get(), false);
  Button(menu->optionsMenu.get(), "Back")->onClick.AddHandler([menu] { menu->OptionsMenu(false); });
  root->SetActive(true);
  PauseMenuParts parts{menu->pausedMenu.get(), engine::RectTransform::Ensure(buttons), {}};
  // `true` takes in inactive objects, which matters because Paused is still off. The search starts
  // at Buttons, so it finds the six made above and leaves out Reset and Back, which live under
  // Options.
  for (auto* button : buttons->GetComponentsInChildren<engine::Button>(true)) parts.buttons.push_back(button);
  return parts;
}

// The interstitial between a run and what follows: leaving the results panel counts toward it.
AdWrappers::AdIntervalCounter* BuildInterstitial() {
  GameObject* placement = GameObject::Create("Interstitial Ad");
  auto* source = placement->AddComponent<engine::services::InterstitialAdSource>();
  placement->AddComponent<AdWrappers::InterstitialAd>()->placeName = "Run End";
  auto* counter = placement->AddComponent<AdWrappers::AdIntervalCounter>();
  counter->Name = "RunEnd";
  // The results panel only calls Count(); the ad is presented when the counter raises OnAd, so the
  // spacing of ads is decided there and not by the buttons.
  counter->OnAd.AddHandler([ref = engine::Ref<engine::services::InterstitialAdSource>(source)] {
    if (ref) ref->Present();
  });
  return counter;
}

// Two ad paths start here. Restart and Main Menu feed the interstitial's counter, while Double
// Reward presents the rewarded ad, whose OnReward leads to DoubleTheReward. The ad objects are not
// children of the panel and may end apart from it, so the handlers hold Refs and test them.
void BuildResults(GameObject* canvas) {
  engine::Ref<AdWrappers::AdIntervalCounter> ads(BuildInterstitial());
  GameObject* root = Child(canvas, "Game Over Panel", false);
  auto* panel = root->AddComponent<LN_UIGameOverPanel>();
  GameObject* content = Child(root, "Content", false);
  panel->content = content;
  panel->overspeedText = Label(content, "Overspeed Caption");
  panel->totalScore = Label(content, "Total Score");
  panel->totalDistance = Label(content, "Total Distance");
  panel->totalNearMiss = Label(content, "Total Near Miss");
  panel->totalOverspeed = Label(content, "Total Overspeed");
  panel->totalOppositeDirection = Label(content, "Total Opposite Direction");
  panel->totalDistanceMoney = Label(content, "Distance Money");
  panel->totalNearMissMoney = Label(content, "Near Miss Money");
  panel->totalOverspeedMoney = Label(content, "Overspeed Money");
  panel->totalOppositeDirectionMoney = Label(content, "Opposite Direction Money");
  panel->totalMoney = Label(content, "Total Money");
  panel->totalMoney->gameObject()->AddComponent<LN_UICountAnimation>();
  // The figures slide in from the left one after the other as the panel opens.
  engine::Ref<LN_UIButtonSlideAnimation> previous;
  for (engine::Text* figure : {panel->totalScore.get(), panel->totalDistance.get(), panel->totalNearMiss.get(),
                               panel->totalOverspeed.get(), panel->totalOppositeDirection.get()}) {
    // `previous` is empty for the score, which therefore waits for nothing; the distance then
    // waits for the score, the near misses for the distance, and so on. The order of the list is
    // the order of play.
    auto* slide = figure->gameObject()->AddComponent<LN_UIButtonSlideAnimation>();
    slide->actWhenEnabled = true;
    slide->playWhenThisEnds = previous;
    previous = slide;
  }
  panel->keepAboveKmh = {"Texts", "Results high speed km/h"};
  panel->keepAboveMph = {"Texts", "Results high speed mph"};
  panel->km = {"Texts", "Results km"};
  panel->miles = {"Texts", "Results miles"};
  panel->seconds = {"Texts", "Results seconds"};
  // Unlike Double Reward and Main Menu, this button starts hidden; the panel gets its object below
  // and nothing in this function shows it.
  auto* restart = Button(content, "Restart", false);
  restart->onClick.AddHandler([ads] {
    // Counter and race are tested separately, so a missing counter does not keep the player from
    // restarting.
    if (ads) ads->Count();
    if (LN_GamePlayHandler* race = LN_GamePlayHandler::Instance()) race->RestartGame();
  });
  panel->restartButton = restart->gameObject();
  // The doubling is the reward of an ad watched to the end; a skipped or failed ad pays nothing.
  GameObject* placement = GameObject::Create("Double Reward Ad");
  placement->AddComponent<engine::services::RewardedAdSource>();
  auto* doubleAd = placement->AddComponent<AdWrappers::RewardedAd>();
  // The name is the constant from the header, so other code can recognise this ad without
  // repeating the string.
  doubleAd->placeName = DoubleRewardPlace;
  engine::Ref<LN_UIGameOverPanel> results(panel);
  doubleAd->OnReward.AddHandler(doubleAd, [results] {
    if (results) results->DoubleTheReward().Forget();
  });
  auto* twice = Button(content, "Double Reward");
  twice->onClick.AddHandler([offer = engine::Ref<AdWrappers::RewardedAd>(doubleAd)] {
    if (offer) offer->Present();
  });
  panel->doubleRewardButton = twice->gameObject();
  // The run was paid at the crash: the way back pays nothing more.
  Button(content, "Main Menu")->onClick.AddHandler([ads] {
    if (ads) ads->Count();
    if (LN_GamePlayHandler* race = LN_GamePlayHandler::Instance()) race->MainMenu();
  });
  root->SetActive(true);
}

// The crash card: its own camera behind the wreck and the card that shows the picture.
void BuildCrashCard(GameObject* canvas) {
  // The camera rig stands in the scene and the picture under the canvas; the card component on the
  // rig holds references to both sides.
  GameObject* rig = GameObject::Create("Finish Camera");
  rig->SetActive(false);
  auto* card = rig->AddComponent<LN_FinishCamera>();
  card->origin = Child(rig, "Pivot")->transform();
  // The camera sits 3 units above and 6 behind the pivot, so turning the pivot swings it around
  // that point. It starts off and renders nothing until its object is switched on.
  GameObject* camera = Child(card->origin->gameObject(), "Card Camera", false);
  camera->transform()->SetLocalPosition({0, 3, -6});
  card->cam = camera->AddComponent<engine::render::Camera>();
  // `cam` is the Camera component, `camera` the object that carries it.
  card->camera = camera;
  GameObject* image = Child(canvas, "Crash Card", false);
  card->ui = image->AddComponent<engine::Canvas>();
  card->image = image->AddComponent<engine::RawImage>();
  card->aspectFitter = image->AddComponent<engine::AspectRatioFitter>();
  card->text = Label(image, "Caption");
  card->rectangle = engine::RectTransform::Ensure(Child(image, "Frame"));
  card->stringNormal = {"Texts", "Crash card"};
  card->stringAmerican = {"Texts", "Crash card imperial"};
  // Wakes the rig only: the camera and the Crash Card image keep their own inactive state.
  rig->SetActive(true);
}

}  // namespace

// The order of the calls is also the order of the children under the canvas, where later ones draw
// over earlier ones, so moving a call changes what covers what. BuildPauseMenu has to precede
// BuildRaceNetplayPause, which uses its result. Only the stored value 1 means online; a missing
// key reads as 0.
void BuildRaceInterface() {
  GameObject* canvas = GameObject::Create("Race Canvas");
  // The screen's root canvas: panels with a canvas of their own nest inside it.
  canvas->AddComponent<engine::Canvas>();
  // The room's chat, vote-kick, players panel and labels come only with an online run.
  const bool online = engine::EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey, 0) == 1;
  // First, so the HUD and the controls lie over it.
  BuildCameraDragPanel(canvas);
  BuildHud(canvas, online);
  BuildTouchControls(canvas);
  PauseMenuParts pause = BuildPauseMenu(canvas);
  if (online) BuildRaceNetplayPause(pause);
  BuildResults(canvas);
  BuildCrashCard(canvas);
  BuildRaceDrone(canvas);
}
