/*
 * Builds the photo drone out of game objects in code and wires its parts to each other.
 * BuildRaceDrone makes the body, then a manager object that stays inactive while its components,
 * the drone canvas and the race HUD hooks are added, and switches it on last. Control runs from a
 * button or slider through a handler to the manager, the flight input, the HUD, the spot light or
 * the manager state. Except for the record button's, these handlers hold an engine::Ref and test
 * it before the call, so a call on an empty reference is skipped.
 */
#include "RaceDrone.h"

#include <functional>

#include "drone/DragPanel.h"
#include "drone/DroneCameraShake.h"
#include "drone/DroneCanvasState.h"
#include "drone/DroneController.h"
#include "drone/DroneGyroLook.h"
#include "drone/DroneHud.h"
#include "drone/DroneLogic.h"
#include "drone/DroneManager.h"
#include "drone/DroneManagerState.h"
#include "drone/DroneModel.h"
#include "drone/DroneScreenOrientation.h"
#include "drone/DroneSpotLight.h"
#include "drone/MovementInput.h"
#include "drone/RecordCanvas.h"
#include "drone/RecordMode.h"
#include "drone/RecordModeButton.h"
#include "drone/RecordTarget.h"
#include "drone/SliderDefault.h"
#include "drone/UIButton.h"
#include "drone/UISwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/input/InputActionAsset.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraRigComposer.h"
#include "engine/render/CameraRigNoise.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "input/UiNavigationScope.h"
#include "race/LN_UIButtonSound.h"
#include "race/LN_UIGameplayPanel.h"
#include "race/LN_UIOptionsHandler.h"
#include "RacePhoto.h"

using engine::GameObject;
using engine::Vector2;
namespace Drone = Corvane::Drone;

namespace {

// The drone's keys and pad controls.
constexpr const char* kDroneActions = "DroneInput";
// The drone camera's lens when the race starts.
constexpr float kInitialFieldOfView = 60;

// The active flag is applied before returning, so with `active` false whatever the caller adds
// afterwards goes onto an inactive object. The camera panel and the "Show HUD" and "Fly Drone"
// buttons start hidden this way.
GameObject* Child(GameObject* parent, const char* name, Vector2 at = {}, Vector2 size = {160, 80}, bool active = true) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* rect = engine::RectTransform::Ensure(go);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  go->SetActive(active);
  return go;
}

// The name serves both as the object's name and as the label text. An empty `pressed` adds no
// handler, which suits buttons wired by someone else, such as the gyroscope's.
engine::Button* Button(GameObject* parent, const char* name, Vector2 at, std::function<void()> pressed,
                       bool active = true) {
  GameObject* go = Child(parent, name, at, {160, 80}, active);
  // Drone buttons darken while held.
  go->AddComponent<Drone::UIButton>()->_image = go->AddComponent<engine::Image>();
  go->AddComponent<LN_UIButtonSound>();
  auto* button = go->AddComponent<engine::Button>();
  GameObject* label = Child(go, "Label");
  label->AddComponent<engine::Text>()->SetText(name);
  if (pressed) button->onClick.AddHandler(std::move(pressed));
  return button;
}

engine::Slider* Slider(GameObject* parent, const char* name, Vector2 at, float minValue, float maxValue, float value,
                       std::function<void(float)> moved) {
  GameObject* go = Child(parent, name, at, {400, 40});
  auto* slider = go->AddComponent<engine::Slider>();
  slider->SetMinValue(minValue);
  slider->SetMaxValue(maxValue);
  // Set without notifying, and before the handler is attached, so building the HUD sends nothing
  // to the drone. The start value therefore has to agree with what the target already uses; the
  // field of view manages this by sharing one constant with the lens.
  slider->SetValueWithoutNotify(value);
  // The start value doubles as the stored default: the speed slider starts at 50 and keeps 50
  // here.
  go->AddComponent<Drone::SliderDefault>()->defaultValue = value;
  Child(go, "Label")->AddComponent<engine::Text>()->SetText(name);
  if (moved) slider->onValueChanged.AddHandler(std::move(moved));
  return slider;
}

// The tilt slider comes from a template, so the shake can copy it when the HUD has no shake slider.
engine::Slider* TiltSlider(GameObject* parent, Vector2 at, std::function<void(float)> moved) {
  // Made once and shared by later calls. The template carries the range, default and label but no
  // handler, so another copy of it does not call the tilt handler until its maker adds one.
  static const auto prefab = std::make_shared<const engine::Prefab>(engine::Prefab{"Tilt Slider", [](GameObject& root) {
    engine::RectTransform::Ensure(&root)->SetSizeDelta({400, 40});
    auto* slider = root.AddComponent<engine::Slider>();
    slider->SetMinValue(-178);
    slider->SetMaxValue(178);
    root.AddComponent<Drone::SliderDefault>()->defaultValue = 0;
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(root.transform(), false);
    label->AddComponent<engine::Text>()->SetText("Tilt");
  }});
  GameObject* row = engine::Instantiate(*prefab, parent->transform());
  row->SetName("Tilt Slider");
  engine::RectTransform::Ensure(row)->SetAnchoredPosition(at);
  auto* slider = row->GetComponent<engine::Slider>();
  // Added to this copy only, never to the template. Unlike Button and Slider there is no test for
  // an empty function, so `moved` must be callable.
  slider->onValueChanged.AddHandler(std::move(moved));
  return slider;
}

// The drone's model, seen by the scene only through its shadow.
engine::PrefabRef DroneModelTemplate() {
  // The template is made once, and BuildBody only hands over the reference to it. The status
  // lights are a child of their own, so they can be switched off as one object while the root
  // keeps its renderer.
  static const auto prefab = std::make_shared<const engine::Prefab>(engine::Prefab{"Drone Model", [](GameObject& root) {
    auto* logic = root.AddComponent<Drone::Model::DroneLogic>();
    logic->_lodGroup = root.AddComponent<engine::render::LODGroup>();
    logic->_renderers = {root.AddComponent<engine::render::Renderer>()};
    GameObject* lights = GameObject::Create("Status Lights");
    lights->transform()->SetParent(root.transform(), false);
    logic->_disableObjects = {lights};
  }});
  return prefab;
}

// Returns the joystick component, from which the caller takes either the joystick itself or its
// rectangle. The background is the stick's root rectangle, which Child has already ensured, and
// the handle is a smaller child of it.
engine::OnScreenJoystick* Stick(GameObject* parent, const char* name, Vector2 at) {
  GameObject* go = Child(parent, name, at, {220, 220});
  go->AddComponent<engine::Image>();
  auto* stick = go->AddComponent<engine::OnScreenJoystick>();
  stick->background = go->GetComponent<engine::RectTransform>();
  stick->handle = engine::RectTransform::Ensure(Child(go, "Handle", {}, {90, 90}));
  return stick;
}

// The drone body: a weightless rigid body that never turns, with the virtual camera on it.
Drone::DroneController* BuildBody() {
  GameObject* body = GameObject::Create("Drone");
  // Inactive from the start, so the components below are added and linked while the body is off.
  // It is returned still inactive.
  body->SetActive(false);
  auto* rb = body->AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetMass(1);
  // With gravity off and rotation frozen, physics neither pulls the drone down nor spins it after
  // a collision.
  rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto* controller = body->AddComponent<Drone::DroneController>();
  controller->rb = rb;
  GameObject* camera = GameObject::Create("Drone Camera");
  camera->transform()->SetParent(body->transform(), false);
  auto* rig = camera->AddComponent<engine::render::CameraRig>();
  // The field of view slider starts from the same constant, so lens and slider agree at 60.
  // Changing only one of them would make the view jump at the slider's first move.
  rig->lens.fieldOfView = kInitialFieldOfView;
  camera->AddComponent<engine::render::CameraRigComposer>();
  camera->AddComponent<engine::render::CameraRigNoise>();
  controller->virtualCamera = rig;
  // BuildRaceDrone looks this child up by name under the body and uses the result without a null
  // test, so the name and the parent must stay in step with that lookup.
  GameObject* light = GameObject::Create("Drone Spot Light");
  light->transform()->SetParent(body->transform(), false);
  auto* lamp = light->AddComponent<engine::render::Light>();
  lamp->type = engine::render::LightType::Spot;
  // Off at first, in line with the spot light slider's start value of 0.
  lamp->SetEnabled(false);
  body->AddComponent<Drone::Model::DroneModel>()->model = DroneModelTemplate();
  return controller;
}

// The drone canvas: look and focus buttons, the dock with its camera panel, clean view, car
// control, the four sticks over the drag surface. `root` holds the manager and its companions.
void BuildDroneCanvas(GameObject* root, Drone::DroneManager* manager, Drone::DroneHud* hud,
                               Drone::MovementInput* input, Drone::DroneGyroLook* gyro) {
  // Both components are looked up on the root and then used without a null test, so they must have
  // been added before this function is called.
  auto* portrait = root->GetComponent<Drone::DroneScreenOrientation>();
  auto* spot = root->GetComponent<Drone::DroneSpotLight>();
  GameObject* canvas = GameObject::Create("Drone Canvas");
  canvas->SetActive(false);
  canvas->AddComponent<engine::Canvas>();
  portrait->canvasScaler = canvas->AddComponent<engine::CanvasScaler>();
  // Positions and sizes below are written for this 1920 by 1080 frame, and the full-frame children
  // repeat its numbers. The buttons at the left of the top row stand 200 apart and are 160 wide,
  // which leaves a gap of 40: -860, -660, -460, -260, -60.
  portrait->canvasScaler->referenceResolution = {1920, 1080};
  auto* state = canvas->AddComponent<DroneCanvasState>();
  // Marks this state as the drone's own. The race canvas gets the same component in BindRaceHud,
  // with the flag left at its default.
  state->_isForDrone = true;
  state->_canvasGroup = canvas->AddComponent<engine::CanvasGroup>();
  auto* scope = canvas->AddComponent<GameInput::UiNavigationScope>();
  manager->canvas = canvas->GetComponent<engine::Canvas>();
  engine::Ref<Drone::DroneManager> drone(manager);
  engine::Ref<Drone::DroneHud> controls(hud);
  engine::Ref<Drone::MovementInput> flight(input);

  // Under the sticks and buttons: drags turn the view.
  GameObject* drag = Child(canvas, "Drag Panel", {}, {1920, 1080});
  drag->AddComponent<engine::Image>();
  auto* dragPanel = drag->AddComponent<Drone::DragPanel>();
  dragPanel->OnDragged.AddHandler([flight](Vector2 delta) {
    if (flight) flight->Rotate(delta);
  });
  input->_dragPanel = dragPanel;

  GameObject* group = Child(canvas, "HUD", {}, {1920, 1080});
  hud->_hudGroup = group->AddComponent<engine::CanvasGroup>();
  // The manager state is looked up through the root at the moment of the press, so this function
  // needs no pointer to it.
  Button(group, "Exit Drone", {-860, 480}, [root = engine::Ref<GameObject>(root)] {
    if (root) root->GetComponent<Drone::DroneManagerState>()->Disable();
  });
  auto* carFocus = Button(group, "Focus Car", {-660, 480}, [drone] {
    if (drone) drone->SetFocusCar();
  });
  // Button puts the Image on the same object, so the lookup finds it. The manager is given the
  // picture, not the button.
  manager->carFocus = carFocus->gameObject()->GetComponent<engine::Image>();
  auto* pointFocus = Button(group, "Focus Point", {-460, 480}, [drone] {
    if (drone) drone->SetFocusPoint();
  });
  manager->pointFocus = pointFocus->gameObject()->GetComponent<engine::Image>();
  // The gyroscope look wires its own button when drone mode first comes on.
  gyro->toggleButton = Button(group, Drone::DroneGyroLook::ButtonName, {-260, 480}, nullptr);
  portrait->toggleButton = Button(group, Drone::DroneScreenOrientation::ButtonName, {-60, 480}, nullptr);

  GameObject* sticks = Child(group, "Sticks", {}, {1920, 1080});
  auto* sticksGroup = sticks->AddComponent<engine::CanvasGroup>();
  input->_movementJoystick = Stick(sticks, "Move Stick", {-700, -300});
  // The input takes the move stick as a joystick component but the lift, zoom and tilt sticks as
  // rectangles. `background` is the stick's root rectangle, the same kind of thing the two
  // GetComponent calls below fetch.
  input->_heightStick = Stick(sticks, "Lift Stick", {700, -300})->background;
  GameObject* zoom = Stick(sticks, "Zoom Stick", {450, -300})->gameObject();
  GameObject* tilt = Stick(sticks, "Tilt Stick", {-450, -300})->gameObject();
  input->_fovStick = zoom->GetComponent<engine::RectTransform>();
  input->_tiltStick = tilt->GetComponent<engine::RectTransform>();
  // Only the zoom and tilt sticks are listed here, while the canvas group given to _blankWhileOpen
  // covers all four, because they are all children of "Sticks".
  hud->_fovTiltSticks = {input->_fovStick, input->_tiltStick};
  hud->_blankWhileOpen = {sticksGroup};

  // Starts closed. The dock button passes this panel to TogglePanel, and the entry in _panels
  // pairs it with the dock's image.
  GameObject* panel = Child(group, "Camera Panel", {500, 100}, {600, 600}, false);
  auto* dock = Button(group, "Camera Dock", {860, 480}, [controls, at = engine::Ref<GameObject>(panel)] {
    if (controls) controls->TogglePanel(at.get());
  });
  hud->_panels = {{panel, dock->gameObject()->GetComponent<engine::Image>()}};
  Slider(panel, "Speed Slider", {0, 240}, 10, 100, 50, [drone](float v) {
    if (drone) drone->SetSpeed(v);
  });
  Slider(panel, "Look Sensitivity Slider", {0, 180}, 0.1f, 2, 0.6f, [flight](float v) {
    if (flight) flight->SetLookSensivity(v);
  });
  // The manager holds this slider, but its moves go to the flight input.
  manager->fovSlider = Slider(panel, "Field of View Slider", {0, 120}, 20, 100, kInitialFieldOfView, [flight](float v) {
    if (flight) flight->SetFov(v);
  });
  manager->tiltSlider = TiltSlider(panel, {0, 60}, [drone](float v) {
    // A value equal to the drone's present tilt is dropped, so a slider set to match the drone
    // does not send the tilt back. At a tilt of 30 an event of 30 calls nothing, while 31 calls
    // SetTilt.
    if (drone && drone->Tilt() != v) drone->SetTilt(v);
  });
  engine::Ref<Drone::DroneSpotLight> lamp(spot);
  spot->_slider = Slider(panel, "Spot Light Slider", {0, 0}, 0, 1, 0, [lamp](float v) {
    if (lamp) lamp->SetIntensity(v);
  });
  GameObject* sticksRow = Child(panel, "Sticks Switch", {0, -80}, {100, 50});
  sticksRow->AddComponent<engine::Selectable>();
  auto* sticksSwitch = sticksRow->AddComponent<Drone::UISwitch>();
  // State and default are written as fields before the handler exists, so no change is reported.
  // They match the rest of the start: the sticks are active, and of the two labels sharing one
  // spot only "Sticks On" shows.
  sticksSwitch->_isOn = sticksSwitch->_defaultIsOn = true;
  sticksSwitch->_knob = engine::RectTransform::Ensure(Child(sticksRow, "Knob", {}, {38, 38}));
  sticksSwitch->_trackOn = Child(sticksRow, "Track On", {}, {100, 50})->AddComponent<engine::Image>();
  sticksSwitch->OnValueChanged().AddHandler([controls](bool on) {
    if (controls) controls->SetSticksEnabled(on);
  });
  hud->_sticksOnLabel = Child(panel, "Sticks On", {120, -80});
  hud->_sticksOffLabel = Child(panel, "Sticks Off", {120, -80}, {160, 80}, false);
  Button(panel, "Reset", {0, -240}, [controls, at = engine::Ref<GameObject>(panel)] {
    if (controls) controls->ResetPanel(at.get());
  });

  // Clean view fades the HUD group; its way back stays outside it.
  hud->_cleanOnButton = Button(group, "Clean View", {660, 480}, [controls] {
                          if (controls) controls->SetCleanView(true);
                        })->gameObject();
  // A child of the canvas, yet at the same {660, 480} as "Clean View". The group lies at the
  // origin of the canvas with the full frame size, so the two buttons take each other's place.
  // This one starts inactive because the HUD starts visible.
  hud->_cleanOffButton = Button(canvas, "Show HUD", {660, 480}, [controls] {
                           if (controls) controls->SetCleanView(false);
                         }, false)->gameObject();
  hud->_carControlOnButton = Button(group, "Drive Car", {460, 480}, [controls] {
                               if (controls) controls->SetCarControl(true);
                             })->gameObject();
  // Shares its spot with "Drive Car", and only that one is active at first. Both must not show
  // together, since they would cover each other.
  hud->_carControlOffButton = Button(group, "Fly Drone", {460, 480}, [controls] {
                                if (controls) controls->SetCarControl(false);
                              }, false)->gameObject();
  // The drag surface is listed beside the sticks because it is a child of the canvas, so hiding
  // "Sticks" alone would leave it taking drags.
  hud->_hiddenInCarControl = {sticks, drag};

  // Record mode by hand: the HUD steps aside for the picture, the record button grows and stays.
  auto* hides = canvas->AddComponent<RecordTarget>();
  hides->isRecordObject = false;
  hides->target = group;
  // Made without a handler, because the handler needs RecordMode, and that can be added only once
  // the button's object exists. The lambda holds `mode` as a bare pointer; it sits on the same
  // object as the button.
  auto* record = Button(canvas, "Record", {860, -480}, nullptr);
  auto* mode = record->gameObject()->AddComponent<RecordMode>();
  record->onClick.AddHandler(mode, [mode] { mode->ChangeMode(); });
  record->gameObject()->AddComponent<RecordModeButton>();
  // The pad's d-pad walks the drone HUD on its own while it shows; the scope takes no menu mode,
  // so the sticks fly the drone and the car drives when it has control.
  scope->takesInput = false;
  scope->firstSelected = carFocus;
  BuildRacePhoto(root, group);
}

// The race HUD's drone button and the race canvas's state, which hides the HUD while the drone flies.
void BindRaceHud(GameObject* raceCanvas, Drone::DroneManagerState* enter) {
  auto* hud = raceCanvas->GetComponentInChildren<LN_UIGameplayPanel>(true);
  // Without a gameplay panel or its content nothing below is built: no drone button, no canvas
  // state, no fade for pictures and no button in the pause menu.
  if (!hud || !hud->content) return;
  engine::Ref<Drone::DroneManagerState> state(enter);
  // While the car drives under the drone camera the race HUD is back, and this button takes the
  // drone up again from the camera.
  Button(hud->content.get(), "Drone", {860, 300}, [state] {
    if (state) state->Enable();
  });
  auto* canvasState = raceCanvas->AddComponent<DroneCanvasState>();
  // The race screen fades out while a picture is taken.
  auto* fades = raceCanvas->AddComponent<RecordCanvas>();
  fades->isRecordObject = false;
  fades->target = raceCanvas->AddComponent<engine::CanvasGroup>();
  engine::Ref<LN_UIGameplayPanel> panel(hud);
  // Hidden and drone-on are passed on as separate signals because they can differ: while the car
  // drives under the drone camera the race HUD is back.
  canvasState->_onHiddenChanged.AddHandler([panel](bool hidden) {
    if (panel) panel->SetHiddenByDrone(hidden);
  });
  canvasState->_onDroneEnabledChanged.AddHandler([panel](bool on) {
    if (panel) panel->SetDroneOn(on);
  });

  // The pause menu's way up: back to the race, with the drone in the air.
  if (auto* menu = raceCanvas->GetComponentInChildren<LN_UIOptionsHandler>(true); menu && menu->pausedButtons) {
    engine::Ref<LN_UIOptionsHandler> options(menu);
    Button(menu->pausedButtons.get(), "Drone", {}, [options, state] {
      // The race resumes before the drone is asked for. Each reference is tested by itself, so a
      // missing menu does not keep the drone from coming up.
      if (options) options->ResumeGame();
      if (state) state->Enable();
    });
  }
}

}  // namespace

void BuildRaceDrone(GameObject* raceCanvas) {
  Drone::DroneController* body = BuildBody();
  GameObject* root = GameObject::Create("Drone Manager");
  // Switched off before the first component goes on, so that they wake at the SetActive(true) at
  // the end, with their references in place. Waking earlier would leave the shake without a canvas
  // or a tilt slider to copy.
  root->SetActive(false);
  auto* manager = root->AddComponent<Drone::DroneManager>();
  manager->SetDrone(body);
  manager->virtualCamera = body->virtualCamera;
  auto* hud = root->AddComponent<Drone::DroneHud>();
  auto* input = root->AddComponent<Drone::MovementInput>();
  input->_controller = body;
  input->_actions = engine::input::InputActionAsset::Load(kDroneActions);
  auto* gyro = root->AddComponent<Drone::DroneGyroLook>();
  root->AddComponent<Drone::DroneScreenOrientation>();
  root->AddComponent<Drone::DroneSpotLight>()->_spotLight =
      body->transform()->Find("Drone Spot Light")->gameObject()->GetComponent<engine::render::Light>();
  auto* enter = root->AddComponent<Drone::DroneManagerState>();
  // Relies on the orientation and spot light components already being on the root. It also sets
  // manager->canvas, so the gyroscope can be given its canvas only after this call.
  BuildDroneCanvas(root, manager, hud, input, gyro);
  gyro->canvas = manager->canvas;
  // The shake takes the manager's camera and canvas when it wakes, and copies the tilt slider.
  root->AddComponent<Drone::DroneCameraShake>();
  // Uses raceCanvas without a null test, so the caller must pass a real canvas.
  BindRaceHud(raceCanvas, enter);
  root->SetActive(true);
}
