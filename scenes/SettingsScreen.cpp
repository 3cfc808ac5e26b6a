/*
 * Builds the settings screen as a tree of game objects: rows of toggles, sliders, a weather panel,
 * a nickname field and the touch layout editor. The rows and bars pass a new value straight to one
 * setter of the SettingsManager, and the same controls are stored in that manager's fields. The
 * tree is put together while the screen is inactive. Handlers hold their targets through Ref and
 * check it before use, so a control that outlives its target does nothing.
 */
#include "SettingsScreen.h"

#include <string>
#include <utility>
#include <vector>

#include "MenuWidgets.h"
#include "TouchLayoutEditor.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "settings/NicknameInputField.h"
#include "settings/SettingsManager.h"
#include "ui/ToggleGroupIndexer.h"
#include "weather/WeatherSettingsUI.h"

using engine::GameObject;
using MenuWidgets::Child;
using MenuWidgets::Label;

namespace {

// A row of toggles, one per choice, that reads as one index.
ToggleGroupIndexer* Choice(GameObject* screen, const std::string& name, const std::vector<std::string>& choices,
                           SettingsManager* settings, void (SettingsManager::*apply)(int)) {
  GameObject* row = Child(name, screen);
  // Kept inactive until the indexer has its toggles and handler, so it does not start up with an
  // empty list.
  row->SetActive(false);
  Label("Caption", row, name);
  // The position in this list is the index that is reported: for Units, "Miles" is second, so
  // SetUnits gets 1. Reordering or inserting choices changes what an index means.
  std::vector<engine::Ref<engine::Toggle>> toggles;
  for (const std::string& choice : choices) {
    GameObject* option = Child(choice, row);
    auto* toggle = option->AddComponent<engine::Toggle>();
    auto* check = Child("Checkmark", option)->AddComponent<engine::Image>();
    toggle->SetGraphic(check);
    Label("Label", option, choice);
    toggles.emplace_back(toggle);
  }
  auto* group = row->AddComponent<ToggleGroupIndexer>();
  group->toggles = std::move(toggles);
  group->OnValueChanged.AddHandler([ref = engine::Ref<SettingsManager>(settings), apply](int index) {
    if (ref) (ref.get()->*apply)(index);
  });
  row->SetActive(true);
  return group;
}

engine::Slider* Bar(GameObject* screen, const char* name, float min, float max, SettingsManager* settings,
                    void (SettingsManager::*apply)(float)) {
  auto* slider = Child(name, screen)->AddComponent<engine::Slider>();
  slider->SetMinValue(min);
  slider->SetMaxValue(max);
  // Added after the range is set, so a value moved into range by the new limits does not reach the
  // setter as if the player had chosen it.
  slider->onValueChanged.AddHandler([ref = engine::Ref<SettingsManager>(settings), apply](float value) {
    if (ref) (ref.get()->*apply)(value);
  });
  return slider;
}

// The weather panel: rain and lightning from none to full, and a reset to light rain.
void BuildWeatherPanel(GameObject* screen) {
  GameObject* panel = Child("Weather", screen);
  panel->SetActive(false);
  Label("Caption", panel, "Weather");
  auto* weather = panel->AddComponent<Weather::WeatherSettingsUI>();
  // Each pair couples a name with the address of the component's own field, which the loop fills
  // through the pointer; the panel is activated only after both are set.
  for (auto [name, slider] : {std::pair{"Rain", &weather->rain}, std::pair{"Lightning", &weather->lighting}}) {
    auto* bar = Child(name, panel)->AddComponent<engine::Slider>();
    bar->SetMinValue(0);
    bar->SetMaxValue(1);
    *slider = bar;
  }
  MenuWidgets::Press("Reset Weather", panel, [ref = engine::Ref<Weather::WeatherSettingsUI>(weather)] {
    if (ref) ref->ResetValues();
  });
  panel->SetActive(true);
}

}  // namespace

SettingsManager* BuildSettingsScreen(GameObject* parent, bool hidden) {
  GameObject* screen = Child("Settings Screen", parent);
  // The manager is added before its controls exist, so the screen has to stay inactive until its
  // fields are filled.
  screen->SetActive(false);
  screen->AddComponent<engine::Image>();
  auto* settings = screen->AddComponent<SettingsManager>();
  using S = SettingsManager;
  // One choice per locale the game offers, in the locale list's order.
  std::vector<std::string> languages;
  // SetLanguage gets the position in this list, so the third locale arrives as 2.
  for (const auto& locale : engine::LocalizationSettings::AvailableLocales()) languages.push_back(locale.name);
  settings->language = Choice(screen, "Language", languages, settings, &S::SetLanguage);
  settings->units = Choice(screen, "Units", {"Kilometres", "Miles"}, settings, &S::SetUnits);
  settings->fpsCounter = Choice(screen, "Frame Counter", {"Off", "On"}, settings, &S::SetFpsCounter);
  settings->vibration = Choice(screen, "Vibration", {"Off", "On"}, settings, &S::SetVibration);
  settings->quality = Choice(screen, "Quality", {"Potato", "Low", "Medium", "High", "Ultra", "Extreme"}, settings,
                             &S::SetQuality);
  settings->reflectionQuality = Choice(screen, "Reflections", {"Off", "Low", "High"}, settings, &S::SetReflectionQuality);
  // Sits on the row itself, so it acts on the caption and all three toggles together.
  settings->reflectionGroup = settings->reflectionQuality->gameObject()->AddComponent<engine::CanvasGroup>();
  settings->fps = Choice(screen, "Frame Rate", {"Rate 1", "Rate 2", "Rate 3", "Rate 4", "Rate 5", "Rate 6"}, settings,
                         &S::SetFps);
  settings->blur = Choice(screen, "Blur", {"Off", "On"}, settings, &S::SetBlur);
  settings->autoMaxQuality = Choice(screen, "Photo Quality", {"As Set", "Highest"}, settings, &S::SetPhotoAutoMaxQuality);
  settings->behaviour = Choice(screen, "Driving", {"Grip", "Drift"}, settings, &S::SetBehaviour);
  settings->controls = Choice(screen, "Controls", {"Buttons", "Steering Wheel", "Tilt"}, settings, &S::SetControls);
  settings->transmission = Choice(screen, "Gearbox", {"Automatic", "Manual"}, settings, &S::SetTransmission);
  // Starts at 0.1 rather than 0, so the slider cannot turn the steering down to nothing.
  settings->sensitivity = Bar(screen, "Sensitivity", 0.1f, 3, settings, &S::SetControlsSens);
  settings->hideTouchControls =
      Choice(screen, "Touch Controls", {"Always Shown", "Hidden With A Pad"}, settings, &S::SetHideTouchControls);
  settings->generalSound = Bar(screen, "Sound", 0, 100, settings, &S::SetSound);
  BuildWeatherPanel(screen);

  GameObject* nickname = Child("Nickname", screen);
  nickname->SetActive(false);
  nickname->AddComponent<engine::Image>();
  auto* field = nickname->AddComponent<engine::InputField>();
  Label("Text", nickname);
  auto* rename = nickname->AddComponent<NicknameInputField>();
  rename->_inputField = field;
  // The text in the event is ignored: Input takes no argument, so the rename component needs its
  // _inputField set first.
  field->onEndEdit.AddHandler([ref = engine::Ref<NicknameInputField>(rename)](const std::string&) {
    if (ref) ref->Input();
  });
  nickname->SetActive(true);

  // The touch controls' layout is edited on a screen of its own, over this one.
  engine::Ref<GameObject> editor(BuildTouchLayoutEditor(screen));
  MenuWidgets::Press("Edit Touch Layout", screen, [editor] {
    if (editor) editor->SetActive(true);
  });
  // A hidden screen stays inactive for the caller to open later, and its Close button only
  // deactivates it, so it can be opened again. A shown one has no Close and goes active here,
  // after its controls are in place.
  if (hidden) {
    engine::Ref<GameObject> shown(screen);
    MenuWidgets::Press("Close", screen, [shown] {
      if (shown) shown->SetActive(false);
    });
  } else {
    screen->SetActive(true);
  }
  return settings;
}
