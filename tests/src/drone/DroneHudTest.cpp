/*
 * Checks what the drone HUD shows and hides: docked panels, clean view, car control, stick labels
 * and the reset of a panel's controls. The objects are plain ones made in each test and handed to
 * the HUD's fields after it woke, so it has to read those fields when it is called. The last two
 * tests put canvas states beside the HUD and follow how drone mode, car control and clean view
 * together decide their alpha, and in which order their listeners are told.
 */
#include "drone/DroneHud.h"

#include <string>
#include <vector>

#include "DroneRig.h"
#include "drone/DroneCanvasState.h"
#include "drone/SliderDefault.h"
#include "drone/UISwitch.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace {

using Corvane::Drone::DroneHud;
using engine::GameObject;

class DroneHudTest : public test::DroneTest {
 protected:
  engine::CanvasGroup* Group(const char* name) { return GameObject::Create(name)->AddComponent<engine::CanvasGroup>(); }

  /// A canvas state as the scene places it, its two notifications logged when `bound`.
  DroneCanvasState* CanvasState(bool forDrone, bool bound, std::vector<std::string>* heard = nullptr) {
    // The object stays inactive until its fields and handlers are in place, so the state wakes
    // with its final setup.
    GameObject* go = GameObject::Create(forDrone ? "Drone Canvas State" : "Race Canvas State");
    go->SetActive(false);
    auto* state = go->AddComponent<DroneCanvasState>();
    state->_isForDrone = forDrone;
    state->_canvasGroup = go->AddComponent<engine::CanvasGroup>();
    // With handlers bound, the state leaves hiding for the drone to them and keeps its own alpha
    // at 1; clean view still fades it.
    if (bound) {
      // `heard` is captured as a pointer and may be null, in which case the handler is bound but
      // records nothing.
      state->_onHiddenChanged.AddHandler([heard](bool hidden) {
        if (heard) heard->push_back(hidden ? "hidden" : "shown");
      });
      state->_onDroneEnabledChanged.AddHandler([heard](bool on) {
        if (heard) heard->push_back(on ? "drone on" : "drone off");
      });
    }
    go->SetActive(true);
    return state;
  }
};

TEST_F(DroneHudTest, OnePanelOpensAtATimeAndBlanksTheGroupsMeanwhile) {
  Wake();
  GameObject* filters = GameObject::Create("Filters");
  GameObject* camera = GameObject::Create("Camera");
  auto* filtersIcon = GameObject::Create("Filters Icon")->AddComponent<engine::Image>();
  auto* cameraIcon = GameObject::Create("Camera Icon")->AddComponent<engine::Image>();
  // Each entry pairs a panel with the icon that turns red while that panel is open.
  hud->_panels = {{filters, filtersIcon}, {camera, cameraIcon}};
  engine::CanvasGroup* sticks = Group("Sticks");
  // The null entry checks that an unfilled slot in the list is passed over.
  hud->_blankWhileOpen = {sticks, nullptr};
  // Starts from closed panels, so the first toggle opens one.
  hud->CloseAllPanels();

  hud->TogglePanel(filters);
  EXPECT_TRUE(filters->activeSelf());
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_EQ(filtersIcon->color(), engine::Color::red());
  EXPECT_EQ(cameraIcon->color(), engine::Color::white());
  EXPECT_TRUE(DroneHud::AnyPanelOpen());
  EXPECT_FLOAT_EQ(sticks->alpha(), 0);
  // Alpha alone would leave an invisible group that still takes touches, so all three properties
  // have to change and later come back together.
  EXPECT_FALSE(sticks->interactable());
  EXPECT_FALSE(sticks->blocksRaycasts());

  // Opening another panel needs no closing first: the camera panel replaces the filters.
  hud->TogglePanel(camera);
  EXPECT_FALSE(filters->activeSelf());
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_EQ(cameraIcon->color(), engine::Color::red());

  // Toggling the panel that is already open closes it and gives the groups back.
  hud->TogglePanel(camera);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_FALSE(DroneHud::AnyPanelOpen());
  EXPECT_FLOAT_EQ(sticks->alpha(), 1);
  EXPECT_TRUE(sticks->interactable());
  EXPECT_TRUE(sticks->blocksRaycasts());

  hud->OpenPanel(GameObject::Create("Not Docked"));
  EXPECT_FALSE(DroneHud::AnyPanelOpen()) << "a panel outside the dock opens nothing";
  hud->OpenPanel(filters);
  // The HUD sits on `root`. AnyPanelOpen is static, so a panel still counted after the HUD went
  // off would go on blocking whoever asks.
  root->SetActive(false);
  EXPECT_FALSE(DroneHud::AnyPanelOpen()) << "a disabled HUD lets go of the sticks";
  EXPECT_FLOAT_EQ(sticks->alpha(), 1);
}

TEST_F(DroneHudTest, CleanViewFadesTheHudAndReportsChangesOnly) {
  Wake();
  hud->_hudGroup = Group("HUD");
  GameObject* on = GameObject::Create("Clean On");
  GameObject* off = GameObject::Create("Clean Off");
  hud->_cleanOnButton = on;
  hud->_cleanOffButton = off;
  int changes = 0;
  hud->OnCleanViewChanged.AddHandler([&](bool) { ++changes; });
  hud->SetCleanView(true);
  // The second call changes nothing, so the count stays at 1.
  hud->SetCleanView(true);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(hud->_hudGroup->alpha(), 0);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  // Clean view is still on here, so the reset on entry is a real change and raises the event a
  // second time.
  Enter();
  EXPECT_FALSE(hud->CleanView()) << "every entry starts with the HUD shown";
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(on->activeSelf());
}

TEST_F(DroneHudTest, CarControlAndSticksSwitchTheirObjects) {
  Wake();
  GameObject* sticks = GameObject::Create("Move Sticks");
  GameObject* carOn = GameObject::Create("Car Control On");
  GameObject* carOff = GameObject::Create("Car Control Off");
  hud->_hiddenInCarControl = {sticks};
  hud->_carControlOnButton = carOn;
  hud->_carControlOffButton = carOff;
  GameObject* zoom = GameObject::Create("Zoom Stick");
  // The list holds rect transforms, so the plain object is given one first.
  hud->_fovTiltSticks = {engine::RectTransform::Ensure(zoom)};
  GameObject* offLabel = GameObject::Create("Sticks Off");
  GameObject* onLabel = GameObject::Create("Sticks On");
  hud->_sticksOffLabel = offLabel;
  hud->_sticksOnLabel = onLabel;
  Enter();

  hud->SetCarControl(true);
  // The HUD passes the switch on to the manager, which holds who has control; the objects below
  // follow it.
  EXPECT_TRUE(manager->CarHasControl());
  EXPECT_FALSE(sticks->activeSelf());
  EXPECT_FALSE(carOn->activeSelf());
  EXPECT_TRUE(carOff->activeSelf());
  hud->SetCarControl(false);
  EXPECT_TRUE(sticks->activeSelf());

  struct Row {
    float value;
    bool on;
  };
  // The setting arrives as a slider value and is on from 0.5 upwards: 0.49 is off, 0.5 is on.
  // Exactly one of the two labels shows each time.
  for (const Row& row : {Row{0.49f, false}, Row{0.5f, true}, Row{0, false}, Row{1, true}}) {
    hud->SetSticksEnabled(row.value);
    EXPECT_EQ(hud->SticksEnabled(), row.on) << row.value;
    EXPECT_EQ(zoom->activeSelf(), row.on);
    EXPECT_EQ(onLabel->activeSelf(), row.on);
    EXPECT_EQ(offLabel->activeSelf(), !row.on);
  }
}

TEST_F(DroneHudTest, ResettingAPanelReturnsItsControlsToTheirDefaults) {
  Wake();
  GameObject* panel = GameObject::Create("Camera Panel");
  // Builds a slider with a range of 0 to 10 and a stored default. The range is set before the
  // value, and the object is switched off last when it should be inactive.
  auto slider = [panel](const char* name, float value, float defaultValue, bool active) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(panel->transform(), false);
    auto* s = go->AddComponent<engine::Slider>();
    s->SetMinValue(0);
    s->SetMaxValue(10);
    s->SetValue(value);
    go->AddComponent<Corvane::Drone::SliderDefault>()->defaultValue = defaultValue;
    go->SetActive(active);
    return s;
  };
  engine::Slider* speed = slider("Speed", 7, 5, true);
  // A default of 25 lies outside the range, so the reset has to end at the maximum of 10. Being
  // inactive, this slider also shows that the search reaches hidden controls.
  engine::Slider* far = slider("Far", 2, 25, false);
  GameObject* switchObject = GameObject::Create("Grid Switch");
  switchObject->transform()->SetParent(panel->transform(), false);
  auto* grid = switchObject->AddComponent<Corvane::Drone::UISwitch>();
  grid->SetDefaultIsOn(true);
  std::vector<bool> heard;
  grid->OnValueChanged().AddHandler([&](bool on) { heard.push_back(on); });
  int speedChanges = 0;
  // Added after the setup, so the value set while building the slider is not counted.
  speed->onValueChanged.AddHandler([&](float) { ++speedChanges; });

  hud->ResetPanel(panel);
  EXPECT_FLOAT_EQ(speed->value(), 5);
  EXPECT_EQ(speedChanges, 1) << "the slider tells its listeners";
  EXPECT_FLOAT_EQ(far->value(), 10) << "clamped to the range, inactive ones too";
  EXPECT_TRUE(grid->IsOn());
  EXPECT_EQ(heard, std::vector<bool>{true});
  // A null panel must simply be accepted.
  hud->ResetPanel(nullptr);
}

// With the drone on or off, who has control and clean view: what a race canvas and a drone canvas show.
TEST_F(DroneHudTest, CanvasStatesFollowTheDroneTheControlAndCleanView) {
  Wake();
  DroneCanvasState* race = CanvasState(false, false);
  DroneCanvasState* drone = CanvasState(true, false);
  std::vector<std::string> heard;
  // This third state is also for the race, but with handlers, to compare with `race`, which has
  // none.
  DroneCanvasState* bound = CanvasState(false, true, &heard);
  EXPECT_TRUE(heard.empty()) << "nothing is reported before the drone is first used";

  struct Row {
    const char* name;
    bool droneOn, carControl, clean;
    float raceAlpha, droneAlpha, boundAlpha;
  };
  // The rows run in order on one drone session, and each starts from what the row before left. The
  // race canvas shows with the drone off or the car in control, the drone canvas only while the
  // drone has control, and clean view hides both as long as the drone is on.
  const Row rows[] = {
      {"drone on", true, false, false, 0, 1, 1},
      {"car has control", true, true, false, 1, 0, 1},
      {"clean view with the car in control", true, true, true, 0, 0, 0},
      {"clean view", true, false, true, 0, 0, 0},
      {"drone off with clean view left on", false, false, true, 1, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Enters only when the drone is off, because an entry resets car control and clean view.
    if (row.droneOn && !manager->Enabled()) Enter();
    hud->SetCarControl(row.carControl);
    hud->SetCleanView(row.clean);
    // Leaves after clean view was set, so the last row checks that the flag no longer hides the
    // race canvas once the drone is off.
    if (!row.droneOn) DroneManager::Disable();
    EXPECT_FLOAT_EQ(race->_canvasGroup->alpha(), row.raceAlpha);
    EXPECT_FLOAT_EQ(drone->_canvasGroup->alpha(), row.droneAlpha);
    EXPECT_FLOAT_EQ(bound->_canvasGroup->alpha(), row.boundAlpha) << "bound listeners do the hiding";
  }
  // Only changes are reported: five rows give six entries, with "shown" when the car takes control
  // in the second row and again after the drone goes off.
  EXPECT_EQ(heard, (std::vector<std::string>{"hidden", "drone on", "shown", "hidden", "drone off", "shown"}));
}

TEST_F(DroneHudTest, AHidingCanvasSaysSoFirstAndAShowingOneHearsTheDroneFirst) {
  Wake();
  std::vector<std::string> heardRace, heardDrone;
  CanvasState(false, true, &heardRace);
  CanvasState(true, true, &heardDrone);
  // Entering hides the race canvas and shows the drone canvas, and leaving does the reverse, so
  // the two lists cover both halves of the rule in both directions.
  Enter();
  DroneManager::Disable();
  EXPECT_EQ(heardRace, (std::vector<std::string>{"hidden", "drone on", "drone off", "shown"}));
  EXPECT_EQ(heardDrone, (std::vector<std::string>{"drone on", "shown", "hidden", "drone off"}));
}

}  // namespace
