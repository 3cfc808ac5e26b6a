/*
 * Creates the main menu from nothing: showroom spot and camera, network handler, weather, the menu
 * handler, then the canvas with its buttons, stats and screens. The menu handler's object stays
 * inactive until the end, so its fields can be filled first. Clicks travel from a button through a
 * lambda holding an engine::Ref to the handler, camera or settings. Objects are also joined by
 * name: the navigation step searches the canvas, so it comes after the controls it places.
 */
#include "MainMenuScene.h"

#include <string>

#include "ButtonHaptics.h"
#include "GarageScreen.h"
#include "LobbyScreen.h"
#include "MainMenuNavigation.h"
#include "MenuPanels.h"
#include "MenuWidgets.h"
#include "NicknameScreen.h"
#include "SettingsScreen.h"
#include "engine/render/RenderSettings.h"
#include "weather/WeatherManager.h"
#include "engine/render/Volume.h"
#include "settings/SettingsManager.h"
#include "settings/VolumesList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/net/NetworkView.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Slider.h"
#include "menu/DestroyOnlineState.h"
#include "menu/LN_CarStats.h"
#include "menu/LN_CurrencyText.h"
#include "menu/LN_MainMenuHandler.h"
#include "menu/LN_UI_CreditsText.h"
#include "menu/LN_Version.h"
#include "menu/ShadersCompiler.h"
#include "menu/ShadersCompilerUI.h"
#include "online/LN_NetplayHandler.h"
#include "menu/LN_ShowroomCamera.h"
#include "menu/LN_UIMobileDrag.h"
#include "race/MapList.h"
#include "race/MapUnlockButton.h"
#include "race/LN_UIButtonSound.h"
#include "race/LN_UIInfoDisplayer.h"
#include "tuning/UIController.h"

using engine::GameObject;

namespace {

using MenuWidgets::Child;
using MenuWidgets::Label;

template <class F>
GameObject* MenuButton(const std::string& name, GameObject* parent, F onClick) {
  GameObject* go = MenuWidgets::Press(name, parent, std::move(onClick))->gameObject();
  BindTapHaptic(go);
  go->AddComponent<LN_UIButtonSound>();
  return go;
}

engine::Slider* Bar(const std::string& name, GameObject* parent, float max) {
  auto* bar = Child(name, parent)->AddComponent<engine::Slider>();
  bar->SetMaxValue(max);
  return bar;
}

// Each bar has a scale of its own, so lengths can't be compared across rows: counting from zero, a
// value of 200 fills half of the Top Speed bar but a fifth of the Torque bar. Drivetrain is text
// alone.
void BuildCarStats(GameObject* canvas) {
  GameObject* panel = Child("Car Stats", canvas);
  auto* stats = panel->AddComponent<LN_CarStats>();
  stats->maxSpeedText = Label("Top Speed", panel);
  stats->maxSpeed = Bar("Top Speed Bar", panel, 400);
  stats->powerText = Label("Torque", panel);
  stats->power = Bar("Torque Bar", panel, 1000);
  stats->dynamicsText = Label("Acceleration", panel);
  stats->dynamics = Bar("Acceleration Bar", panel, 5);
  stats->massText = Label("Mass", panel);
  stats->mass = Bar("Mass Bar", panel, 3000);
  stats->drivetrainText = Label("Drivetrain", panel);
}

// Hidden until a map needs its pipeline states warmed.
void BuildWarmupScreen() {
  GameObject* screen = GameObject::Create("Shader Warmup");
  // Inactive while it is wired, so the compiler has its canvas, caption and progress UI before it
  // goes live.
  screen->SetActive(false);
  auto* compiler = screen->AddComponent<ShadersCompiler>();
  compiler->canvas = screen->AddComponent<engine::Canvas>();
  compiler->shadersCompilation = engine::LocalizedPhrase("Texts", "Compiling shaders");
  auto* ui = screen->AddComponent<ShadersCompilerUI>();
  ui->progressBar = Bar("Progress", screen, 100);
  ui->progressText = Label("Caption", screen);
  compiler->ui = ui;
  screen->SetActive(true);
}

// How far a player must have driven in all before each map opens; the first maps are open.
struct MapRequirement {
  const char* map;
  float km;
};
constexpr MapRequirement kMapRequirements[] = {
    {"Night Highway", 0}, {"Open Roads", 0}, {"Coast Road", 1}, {"Desert Sprint", 5}, {"Bomb Run", 10},
};

// Compares names exactly and falls back to 0, so a map missing from the table asks for no
// distance: "Desert Sprint" gives 5, an unlisted or misspelt name 0.
float RequiredDistanceKm(const std::string& map) {
  for (const MapRequirement& requirement : kMapRequirements)
    if (map == requirement.map) return requirement.km;
  return 0;
}

// The lock over a map button: its image, the remaining distance and a dimmed cover.
void AddMapLock(GameObject* button, float requiredKm) {
  // The button is already live when it gets here. Switching it off lets the lock receive its
  // button, image, texts and distance before it starts.
  button->SetActive(false);
  auto* lock = button->AddComponent<MapUnlockButton>();
  lock->button = button->GetComponent<engine::Button>();
  GameObject* image = Child("Lock Image", button);
  image->AddComponent<engine::Image>();
  lock->lockImage = image;
  lock->lockLabel = Label("Lock Text", button);
  lock->lockText = lock->lockLabel->gameObject();
  GameObject* dim = Child("Locked Dim", button);
  dim->AddComponent<engine::Image>();
  lock->extraLockedObjects.emplace_back(dim);
  // Kept in kilometres whichever phrase is shown; the lock gets both texts and this one number.
  lock->requiredDistanceKm = requiredKm;
  lock->metricProgress = engine::LocalizedPhrase("Texts", "Map locked km");
  lock->imperialProgress = engine::LocalizedPhrase("Texts", "Map locked miles");
  button->SetActive(true);
}

// The small info pop-up of the menu: one panel per kind of notice, each with its text.
void BuildInfoPopup(GameObject* canvas) {
  GameObject* root = Child("Info Popup", canvas);
  root->SetActive(false);
  auto* popup = root->AddComponent<LN_UIInfoDisplayer>();
  // The fields are taken by reference, so each call writes the new panel and its text straight
  // into the popup.
  auto panel = [root](const char* name, engine::Ref<GameObject>& object, engine::Ref<engine::Text>& text) {
    GameObject* go = Child(name, root);
    go->AddComponent<engine::Image>();
    text = Label("Description", go);
    go->SetActive(false);
    object = go;
  };
  panel("Not Enough Money", popup->notEnoughMoney, popup->notEnoughMoneyDescText);
  panel("Reward", popup->reward, popup->rewardDescText);
  panel("Info", popup->info, popup->infoDescText);
  // The root goes on while the three panels stay off, so the popup is live but shows nothing yet.
  root->SetActive(true);
}

}  // namespace

void BuildMainMenuScene() {
  GameObject* spot = GameObject::Create("Showroom Spot");

  GameObject* camera = GameObject::Create("Showroom Camera");
  camera->AddComponent<engine::render::Camera>();
  // The same spot is the camera's target and the menu's car spawn location, so the car appears
  // where the camera looks.
  camera->AddComponent<LN_ShowroomCamera>()->target = spot->transform();

  // The in-room hub: the menu keeps it across scene loads for the online race.
  engine::Instantiate(engine::Prefab{"LN_NetplayHandler", [](GameObject& root) {
                        // The view gets its fixed id before the handler is added beside it.
                        root.AddComponent<engine::net::NetworkView>()->viewId = LN_NetplayHandler::SceneViewId;
                        root.AddComponent<LN_NetplayHandler>();
                      }});

  // The showroom has weather of its own, so the settings' weather panel can be used here too.
  engine::render::RenderSettings::SetFogDensity(0.002f);
  GameObject::Create("WeatherManager")->AddComponent<Weather::WeatherManager>();

  // The scene's post-processing shares its profile with the quality tiers' list.
  if (auto profile = VolumesList::Instance().Find("Menu Post Processing"))
    GameObject::Create("Post Processing")->AddComponent<engine::render::Volume>()->profile = profile;
  GameObject* menuObject = GameObject::Create("Main Menu");
  // Off until the last line of this function: buttons, price and name labels are assigned further
  // down, and the handler must not start without them.
  menuObject->SetActive(false);
  auto* menu = menuObject->AddComponent<LN_MainMenuHandler>();
  menu->oops = "Oops!";
  menu->notEnoughMoney = "Not enough money to buy this car.";
  menu->youWantBuy = "Do you want to buy this car?";
  menu->yes = "Yes";
  menu->no = "No";
  menu->carSpawnLocation = spot->transform();

  GameObject* canvas = GameObject::Create("Main Menu Canvas");
  canvas->AddComponent<engine::Canvas>();
  Child("Drag Area", canvas)->AddComponent<LN_UIMobileDrag>();
  engine::Ref<LN_MainMenuHandler> handler(menu);
  // Turns a menu method with no arguments into a click handler. The lambda copies the reference
  // and the method pointer, so it can outlive this function, and does nothing once the menu is
  // gone.
  auto call = [handler](void (LN_MainMenuHandler::*operation)()) {
    return [handler, operation] {
      if (handler) (handler.get()->*operation)();
    };
  };
  MenuButton("Previous Car", canvas, call(&LN_MainMenuHandler::NegativeCarIndex));
  MenuButton("Next Car", canvas, call(&LN_MainMenuHandler::PositiveCarIndex));
  menu->buyCarButton = MenuButton("Buy", canvas, call(&LN_MainMenuHandler::BuyCar));
  menu->selectCarButton = MenuButton("Select", canvas, call(&LN_MainMenuHandler::SelectCar));
  menu->carPrice = Label("Car Price", canvas);
  menu->vehicleNameText = Label("Car Name", canvas);
  MenuButton("Start", canvas, call(&LN_MainMenuHandler::StartRace));

  // One button per map: the map brings its own race mode, and opens once enough was driven.
  GameObject* maps = Child("Maps", canvas);
  if (auto list = MapList::Instance()) {
    for (const MapList::Map& map : list->maps) {
      // Captures a copy of the map, so name and mode stay with the button after the loop moves on.
      // A click sets the scene and then that map's own mode.
      GameObject* button = MenuButton(map.referenceName, maps, [handler, map] {
        if (!handler) return;
        handler->SelectScene(map.referenceName);
        handler->SelectMode(map.mode);
      });
      AddMapLock(button, RequiredDistanceKm(map.referenceName));
    }
  }
  auto* online = Child("Multiplayer", canvas)->AddComponent<engine::Toggle>();
  online->onValueChanged.AddHandler([handler](bool on) {
    if (handler) handler->SetMultiplayer(on ? 1 : 0);
  });
  // Hidden when the menu opens connected; the connection is checked once.
  GameObject* offline = Label("Offline", canvas, "Offline")->gameObject();
  // Switched off while the component is added, since its check could otherwise run before the mode
  // is set to Disable.
  offline->SetActive(false);
  offline->AddComponent<DestroyOnlineState>()->mode = DestroyOnlineState::ActionMode::Disable;
  offline->SetActive(true);
  auto* orbit = Child("Auto Rotation", canvas)->AddComponent<engine::Toggle>();
  // Starts checked without raising the event; the handler is added below, so it is later changes
  // that reach the camera.
  orbit->SetIsOnWithoutNotify(true);
  engine::Ref<LN_ShowroomCamera> showroom(camera->GetComponent<LN_ShowroomCamera>());
  orbit->onValueChanged.AddHandler([showroom](bool on) {
    if (showroom) showroom->ToggleAutoRotation(on);
  });

  BuildCarStats(canvas);
  GameObject* money = Child("Money", canvas);
  money->SetActive(false);
  // Since C++17 the right side of an assignment is evaluated first, so the Text is added before
  // the LN_CurrencyText that points to it.
  money->AddComponent<LN_CurrencyText>()->text = money->AddComponent<engine::Text>();
  money->SetActive(true);
  Label("Version", canvas, LN_Version::version);
  GameObject* credits = Child("Credits", canvas);
  credits->AddComponent<engine::Text>();
  credits->AddComponent<LN_UI_CreditsText>();
  BuildWarmupScreen();

  GameObject* garage = BuildGarageScreen(canvas, menu)->gameObject();
  MenuPanels::BuildCustomization(canvas, garage);
  MenuPanels::BuildTraffic(canvas);
  MenuPanels::BuildTasks(canvas);
  MenuPanels::BuildMoneyOffer(canvas);
  MenuPanels::BuildSocialLinks(canvas);
  BuildLobbyScreen(canvas, menu);
  engine::Ref<GameObject> settings(BuildSettingsScreen(canvas, true)->gameObject());
  MenuButton("Settings", canvas, [settings] {
    if (settings) settings->SetActive(true);
  });
  // Has to follow the maps, customisation, garage and lobby: it finds them by name on the canvas
  // and passes silently over what isn't there yet.
  BuildMainMenuNavigation(canvas);
  BuildInfoPopup(canvas);
  BuildNicknameScreen(canvas);
  menuObject->SetActive(true);
}
