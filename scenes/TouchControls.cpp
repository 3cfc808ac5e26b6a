/*
 * Builds two layers of touch input under the race canvas. BuildTouchControls makes sure input
 * events are delivered, creates each control through the Control helpers, stores it in a field of
 * Kinemo_MobileInputs, and switches the whole tree on only at the end. BuildCameraDragPanel adds a
 * transparent panel over the full canvas; the controls win over it because their own canvas sorts
 * higher.
 */
#include "TouchControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystemUIInputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/VehicleDragPanel.h"
#include "engine/vehicle/VehicleInputManager.h"
#include "engine/vehicle/VehicleJoystickControl.h"
#include "engine/vehicle/VehicleSteeringWheelControl.h"
#include "engine/vehicle/VehicleTouchButton.h"
#include "input/Kinemo_MobileInputs.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Places from the screen's centre, in canvas pixels of a 1920 x 1080 screen: pedals on the
// right under the thumb, steering on the left.
struct Spot {
  // `at` is the middle of the control and `size` its full extent. kThrottle covers x 660 to 900
  // and y -440 to -120; kThrottleSlow starts at y -70, which leaves a gap of 50 between the two.
  Vector2 at, size;
};
constexpr Spot kThrottle{{780, -280}, {240, 320}};
constexpr Spot kThrottleSlow{{780, 20}, {200, 180}};
constexpr Spot kBrake{{500, -330}, {220, 220}};
constexpr Spot kHandbrake{{500, -90}, {160, 160}};
constexpr Spot kNos{{780, 230}, {160, 160}};
constexpr Spot kLeft{{-800, -330}, {220, 220}};
constexpr Spot kRight{{-540, -330}, {220, 220}};
// The wheel and the joystick share the corner of the steering buttons: kWheel covers x -850 to
// -430, and kRight covers -650 to -430. All of them are built, and their places alone do not keep
// them apart.
constexpr Spot kWheel{{-640, -220}, {420, 420}};
constexpr Spot kJoystick{{-640, -250}, {300, 300}};
constexpr Spot kShifter{{-860, 160}, {140, 260}};

// Makes a bare touchable rectangle. The layer is copied from the parent, so the parent's layer has
// to be right before its controls are made.
GameObject* Control(GameObject* parent, const char* name, const Spot& spot) {
  GameObject* go = GameObject::Create(name);
  go->SetLayer(parent->layer());
  go->transform()->SetParent(parent->transform(), false);
  auto* rect = engine::RectTransform::Ensure(go);
  rect->SetSizeDelta(spot.size);
  rect->SetAnchoredPosition(spot.at);
  // What a finger lands on.
  go->AddComponent<engine::Image>();
  return go;
}

// Adds T to an object that already has its rectangle and image. T appears only in the return type,
// so the caller has to name it.
template <class T>
T* Control(GameObject* parent, const char* name, const Spot& spot) {
  return Control(parent, name, spot)->AddComponent<T>();
}

void EnsureEventSystem() {
  // An event system that is already current is kept, whoever made it.
  if (engine::EventSystem::current()) return;
  GameObject* events = GameObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  events->AddComponent<engine::input::InputSystemUIInputModule>();
}

}  // namespace

void BuildTouchControls(GameObject* raceCanvas) {
  using engine::vehicle::VehicleTouchButton;
  EnsureEventSystem();
  GameObject* root = GameObject::Create("Mobile Controls");
  root->transform()->SetParent(raceCanvas->transform(), false);
  // Kept inactive while the fields below are filled, so that Kinemo_MobileInputs does not start up
  // with empty controls. The last line of the function switches it on.
  root->SetActive(false);
  auto* touch = root->AddComponent<Kinemo_MobileInputs>();
  GameObject* canvas = GameObject::Create("Touch Canvas");
  canvas->transform()->SetParent(root->transform(), false);
  auto* layer = canvas->AddComponent<engine::Canvas>();
  // Above the HUD's labels, so a thumb on a pedal presses the pedal.
  layer->SetOverrideSorting(true);
  // The order counts only with the override on; without it a nested canvas sorts together with its
  // parent.
  layer->SetSortingOrder(1);
  touch->mobileCanvas = canvas;
  touch->throttle = Control<VehicleTouchButton>(canvas, "Throttle", kThrottle);
  touch->throttleSlow = Control<VehicleTouchButton>(canvas, "Throttle Slow", kThrottleSlow);
  touch->brake = Control<VehicleTouchButton>(canvas, "Brake", kBrake);
  touch->ebrake = Control<VehicleTouchButton>(canvas, "Handbrake", kHandbrake);
  touch->nos = Control<VehicleTouchButton>(canvas, "NOS", kNos);
  touch->left = Control<VehicleTouchButton>(canvas, "Left", kLeft);
  touch->right = Control<VehicleTouchButton>(canvas, "Right", kRight);
  touch->steeringWheel = Control<engine::vehicle::VehicleSteeringWheelControl>(canvas, "Steering Wheel", kWheel);
  auto* joystick = Control<engine::vehicle::VehicleJoystickControl>(canvas, "Joystick", kJoystick);
  // The joystick's own rectangle serves as its background. The handle is 100 wide inside 300, so
  // from the middle it has 100 free on each side.
  joystick->background = engine::RectTransform::Ensure(joystick->gameObject());
  GameObject* handle = GameObject::Create("Handle");
  handle->transform()->SetParent(joystick->transform(), false);
  joystick->handle = engine::RectTransform::Ensure(handle);
  joystick->handle->SetSizeDelta({100, 100});
  touch->joystick = joystick;
  GameObject* shifter = Control(canvas, "Sequential Shifter", kShifter);
  touch->sequentalTransmission = shifter;
  auto gear = [shifter](const char* name, float y, void (*shift)()) {
    GameObject* go = Control(shifter, name, {{0, y}, {140, 120}});
    // Only the function pointer is captured, by value, so the handler stays valid after this
    // function and its lambda are gone.
    go->AddComponent<engine::Button>()->onClick.AddHandler([shift] { shift(); });
  };
  // Each button is 120 high and centred 65 from the shifter's middle, so they cover 5 to 125 and
  // -125 to -5: a gap of 10 between them, inside the shifter's height of 260.
  gear("Gear Up", 65, &engine::vehicle::VehicleInputManager::GearShiftUp);
  gear("Gear Down", -65, &engine::vehicle::VehicleInputManager::GearShiftDown);
  root->SetActive(true);
}

void BuildCameraDragPanel(GameObject* raceCanvas) {
  GameObject* panel = GameObject::Create("Camera Drag Panel");
  panel->transform()->SetParent(raceCanvas->transform(), false);
  auto* rect = engine::RectTransform::Ensure(panel);
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  // With the anchors in opposite corners, the size is what is added to the parent's size, so zero
  // makes the panel match the canvas at any resolution.
  rect->SetSizeDelta({0, 0});
  // Clear, but a finger lands on it wherever nothing else is.
  panel->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
  panel->AddComponent<engine::vehicle::VehicleDragPanel>();
}
