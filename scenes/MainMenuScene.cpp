#include "MainMenuScene.h"

#include <string>

#include "ButtonHaptics.h"
#include "GarageScreen.h"
#include "MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menu/LN_MainMenuHandler.h"
#include "menu/LN_ShowroomCamera.h"
#include "menu/LN_UIMobileDrag.h"
#include "race/MapList.h"

using engine::GameObject;

namespace {

using MenuWidgets::Child;
using MenuWidgets::Label;

template <class F>
GameObject* MenuButton(const std::string& name, GameObject* parent, F onClick) {
  GameObject* go = MenuWidgets::Press(name, parent, std::move(onClick))->gameObject();
  BindTapHaptic(go);
  return go;
}

}  // namespace

void BuildMainMenuScene() {
  GameObject* spot = GameObject::Create("Showroom Spot");

  GameObject* camera = GameObject::Create("Showroom Camera");
  camera->AddComponent<engine::render::Camera>();
  camera->AddComponent<LN_ShowroomCamera>()->target = spot->transform();

  GameObject* menuObject = GameObject::Create("Main Menu");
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

  // One button per map: the map brings its own race mode.
  GameObject* maps = Child("Maps", canvas);
  if (auto list = MapList::Instance()) {
    for (const MapList::Map& map : list->maps) {
      MenuButton(map.referenceName, maps, [handler, map] {
        if (!handler) return;
        handler->SelectScene(map.referenceName);
        handler->SelectMode(map.mode);
      });
    }
  }
  auto* online = Child("Multiplayer", canvas)->AddComponent<engine::Toggle>();
  online->onValueChanged.AddHandler([handler](bool on) {
    if (handler) handler->SetMultiplayer(on ? 1 : 0);
  });
  auto* orbit = Child("Auto Rotation", canvas)->AddComponent<engine::Toggle>();
  orbit->SetIsOnWithoutNotify(true);
  engine::Ref<LN_ShowroomCamera> showroom(camera->GetComponent<LN_ShowroomCamera>());
  orbit->onValueChanged.AddHandler([showroom](bool on) {
    if (showroom) showroom->ToggleAutoRotation(on);
  });

  BuildGarageScreen(canvas, menu);
  menuObject->SetActive(true);
}
