/*
 * Builds the tuning shop under the menu's canvas and returns its controller. The root stays
 * inactive while the controller and its tuners are wired, and goes live as the last step. Each
 * Panel call adds one element and one button to the controller's two lists, so the order of the
 * Build calls decides which index a button passes to EnableTuner. The elements get pointers to
 * their sliders, toggles and labels, while the click lambdas written here hold an engine::Ref and
 * test it before the call.
 */
#include "GarageScreen.h"

#include "MenuWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "menu/LN_MainMenuHandler.h"
#include "tuning/AntichromeUIElement.h"
#include "tuning/ColorInput.h"
#include "tuning/ColorUIElement.h"
#include "tuning/DiskColorUIElement.h"
#include "tuning/GlassUIElement.h"
#include "tuning/PaintTypeManager.h"
#include "tuning/PartUIElement.h"
#include "tuning/PlateUIElement.h"
#include "tuning/TiresUIElement.h"
#include "tuning/UIController.h"
#include "tuning/WheelbaseUIElement.h"
#include "tuning/WheelsUIElement.h"

using engine::GameObject;

namespace {

using MenuWidgets::Calls;
using MenuWidgets::Child;
using MenuWidgets::Label;
using MenuWidgets::Press;

engine::Slider* MakeSlider(const std::string& name, GameObject* parent) {
  return Child(name, parent)->AddComponent<engine::Slider>();
}

engine::LocalizedPhrase Phrase(const char* key) { return engine::LocalizedPhrase("Texts", key); }

// Ties a ring, a box and three colour fields to the one controller it returns. A paint panel holds
// two pickers, so each makes its own materials.
engine::Ref<ColorSelector::ColorSelectorController> Picker(const std::string& name, GameObject* parent) {
  GameObject* root = Child(name, parent);
  // Off while the parts are created, so they go live together with their pointers set. The parent
  // panel is inactive too, so turning the root on at the end doesn't show the picker by itself.
  root->SetActive(false);
  GameObject* ring = Child("Ring", root);
  auto* ringRect = engine::RectTransform::Ensure(ring);
  ringRect->SetSizeDelta({200, 200});
  GameObject* box = Child("Box", root);
  // A 120 square has a diagonal of about 170, less than the ring's 200, so with a common centre
  // its corners stay inside the ring's outer edge.
  engine::RectTransform::Ensure(box)->SetSizeDelta({120, 120});
  auto* boxImage = box->AddComponent<engine::Image>();
  boxImage->material = std::make_shared<engine::render::Material>("Colour Box");
  auto* hue = ring->AddComponent<ColorSelector::CircleSelector>();
  hue->_crosshair = engine::RectTransform::Ensure(Child("Marker", ring));
  hue->_boxImage = boxImage;
  hue->_circleMat = std::make_shared<engine::render::Material>("Colour Ring");
  hue->_circleMat->SetFloat(engine::render::Material::PropertyToID("_Bias_Outer"), 0.85f);
  hue->_circleMat->SetFloat(engine::render::Material::PropertyToID("_Bias_Inner"), 0.05f);
  auto* square = box->AddComponent<ColorSelector::BoxSelector>();
  square->_crosshair = engine::RectTransform::Ensure(Child("Marker", box));
  auto* controller = root->AddComponent<ColorSelector::ColorSelectorController>();
  controller->_circleSelector = hue;
  controller->_boxSelector = square;
  controller->_image = Child("Preview", root)->AddComponent<engine::Image>();
  auto* input = root->AddComponent<ColorSelector::ColorInput>();
  input->_controller = controller;
  input->_rInput = Child("Red", root)->AddComponent<engine::InputField>();
  input->_gInput = Child("Green", root)->AddComponent<engine::InputField>();
  input->_bInput = Child("Blue", root)->AddComponent<engine::InputField>();
  root->SetActive(true);
  return controller;
}

template <class Element>
std::vector<engine::Ref<engine::Toggle>> TypeToggles(GameObject* parent, engine::Ref<Element> element, std::size_t count) {
  std::vector<engine::Ref<engine::Toggle>> toggles;
  auto* group = Child("Paint Types", parent)->AddComponent<engine::ToggleGroup>();
  for (std::size_t i = 0; i < count; ++i) {
    auto* toggle = Child("Paint Type " + std::to_string(i), group->gameObject())->AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    int type = static_cast<int>(i);
    // The event reports both ways, so only the toggle that was switched on acts. Going from type 0
    // to type 2, toggle 0 reports false and is ignored, and toggle 2 reports true and calls
    // ChangeType(2).
    toggle->onValueChanged.AddHandler([element, type](bool on) {
      if (on && element) element->ChangeType(type);
    });
    toggles.emplace_back(toggle);
  }
  return toggles;
}

// Adds one tuner: an inactive panel carrying the element, and a button that opens it by index. The
// element comes back with its fields unset, and the caller fills them before the garage goes live.
template <class Element>
Element* Panel(const std::string& name, GameObject* garage, TuningShop::UIController* shop) {
  GameObject* panel = Child(name, garage);
  panel->SetActive(false);
  auto* element = panel->AddComponent<Element>();
  // Read before the element is appended, so it equals the position the element is about to take.
  // Starting from empty lists, Body Paint gets 0, Wheel Paint 1 and Plate, the last one built, 8.
  int index = static_cast<int>(shop->_tunersUI.size());
  engine::Ref<TuningShop::UIController> owner(shop);
  GameObject* button = Press(name, Child("Tuner Buttons", garage), [owner, index] {
                         if (owner) owner->EnableTuner(index);
                       })->gameObject();
  shop->_tunersUI.emplace_back(element);
  shop->_tunerButtons.emplace_back(button);
  return element;
}

// Element has to derive from StepUIElement: the base is named outright because the method pointers
// are taken from it, and the element pointer converts.
template <class Element>
void Steps(Element* element, GameObject* panel) {
  Press("Previous", panel, Calls<TuningShop::StepUIElement>(element, &TuningShop::StepUIElement::PreviousItem));
  Press("Next", panel, Calls<TuningShop::StepUIElement>(element, &TuningShop::StepUIElement::NextItem));
}

template <class Element>
void PaintPanel(Element* panel, const char* caption, const std::vector<PaintType>& types) {
  panel->text = Phrase(caption);
  panel->_colorSelector = Picker("Colour", panel->gameObject());
  panel->_colorSelector2 = Picker("Second Colour", panel->gameObject());
  panel->_paintTypes = types;
  // The toggles are counted from the same list that goes into _paintTypes, so a toggle's number is
  // also a valid index into that list.
  panel->_toggles = TypeToggles(panel->gameObject(), engine::Ref(panel), types.size());
}

// Without a PaintTypeManager both panels are still built, with empty type lists and so no toggles.
// Their buttons keep the same indices either way.
void BuildPaint(TuningShop::UIController* shop, GameObject* garage) {
  auto types = PaintTypeManager::Instance();
  PaintPanel(Panel<TuningShop::ColorUIElement>("Body Paint", garage, shop), "Garage paint",
             types ? types->Types : std::vector<PaintType>{});
  // The wheels have a list of their own, so a type number means something only together with its
  // panel: 1 here is the second entry of TypesWheels, not of Types.
  PaintPanel(Panel<TuningShop::DiskColorUIElement>("Wheel Paint", garage, shop), "Garage wheel paint",
             types ? types->TypesWheels : std::vector<PaintType>{});
}

void BuildTrim(TuningShop::UIController* shop, GameObject* garage) {
  auto* glass = Panel<TuningShop::GlassUIElement>("Window Tint", garage, shop);
  glass->text = Phrase("Garage tint");
  glass->_slider = MakeSlider("Tint", glass->gameObject());

  auto* chrome = Panel<AntichromeUIElement>("Chrome", garage, shop);
  chrome->text = Phrase("Garage chrome");
  Steps(chrome, chrome->gameObject());

  auto* part = Panel<PartUIElement>("Spoiler", garage, shop);
  auto* block = Child("Part Buttons", part->gameObject())->AddComponent<PartUIBlock>();
  // The part buttons are not made here. The block receives a recipe that puts an image, a button
  // and a label on whatever root it is given, with no click handler, since the parts are not known
  // at this point.
  block->_elementTemplate = std::make_shared<engine::Prefab>(engine::Prefab{"Part Button", [](GameObject& root) {
                                                              engine::RectTransform::Ensure(&root);
                                                              root.AddComponent<engine::Image>();
                                                              root.AddComponent<engine::Button>();
                                                              Label("Label", &root);
                                                            }});
  part->_partUIBlock = block;
}

void BuildWheels(TuningShop::UIController* shop, GameObject* garage) {
  auto* tires = Panel<TiresUIElement>("Tyres", garage, shop);
  tires->text = Phrase("Garage tyres");
  Steps(tires, tires->gameObject());
  auto* rims = Panel<WheelsUIElement>("Rims", garage, shop);
  rims->text = Phrase("Garage rims");
  Steps(rims, rims->gameObject());

  auto* geometry = Panel<WheelbaseUIElement>("Wheel Geometry", garage, shop);
  geometry->text = Phrase("Garage wheelbase");
  GameObject* panel = geometry->gameObject();
  geometry->frontCamber = MakeSlider("Front Camber", panel);
  geometry->rearCamber = MakeSlider("Rear Camber", panel);
  geometry->frontSuspensionDistances = MakeSlider("Front Suspension", panel);
  geometry->rearSuspensionDistances = MakeSlider("Rear Suspension", panel);
  geometry->frontOffset = MakeSlider("Front Offset", panel);
  geometry->rearOffset = MakeSlider("Rear Offset", panel);
  geometry->frontWidth = MakeSlider("Front Width", panel);
  geometry->rearWidth = MakeSlider("Rear Width", panel);
  geometry->frontRadius = MakeSlider("Front Radius", panel);
  geometry->rearRadius = MakeSlider("Rear Radius", panel);
  Press("Reset", panel, Calls(geometry, &WheelbaseUIElement::ResetValues));
  Press("Reset Front", panel, Calls(geometry, &WheelbaseUIElement::ResetFront));
  Press("Reset Rear", panel, Calls(geometry, &WheelbaseUIElement::ResetRear));
}

void BuildPlate(TuningShop::UIController* shop, GameObject* garage) {
  auto* plate = Panel<PlateUIElement>("Plate", garage, shop);
  plate->text = Phrase("Garage plate");
  GameObject* panel = plate->gameObject();
  engine::Ref<PlateUIElement> ref(plate);
  Press("Change Plate", panel, Calls(plate, &PlateUIElement::BuyTheChange));
  plate->changeUi = Child("Plate Editor", panel);
  // Reads changeUi at the moment of the call, so the editor has to be created before the first
  // stage. Each stage starts inactive, so opening one is a separate step.
  auto stage = [&](const char* name) {
    GameObject* go = Child(name, plate->changeUi.get());
    go->SetActive(false);
    return go;
  };
  plate->stage1 = stage("Country");
  // The code doubles as the button's name and the argument of FinishedStage1. Capturing the bare
  // pointer works because string literals live as long as the program.
  for (const char* country : {"rus", "eu", "us", "cn"}) {
    engine::Button* button = Press(country, plate->stage1.get(), [ref, country] {
      if (ref) ref->FinishedStage1(country);
    });
    if (std::string(country) == "cn") plate->cnButton = button->gameObject();
  }
  plate->stage2 = stage("Region");
  plate->dropdown = Child("Regions", plate->stage2.get())->AddComponent<engine::Dropdown>();
  Press("Next", plate->stage2.get(), Calls(plate, &PlateUIElement::FinishedStage2));
  plate->stage22 = stage("Style");
  for (int style : {0, 1})
    Press(style == 0 ? "Standard" : "Square", plate->stage22.get(), [ref, style] {
      if (ref) ref->FinishedStage22(style);
    });
  plate->stage3 = stage("Spin");
  GameObject* previews = plate->stage3.get();
  plate->rus = Child("Russian", previews);
  plate->rusj = Child("Russian Square", previews);
  plate->eu = Child("European", previews);
  plate->us = Child("American", previews);
  plate->cn = Child("Chinese", previews);
  plate->cnGreen = Child("Chinese New Energy", previews);
  plate->previewPlateRus = {Label("Number", plate->rus.get()), Label("Region", plate->rus.get())};
  // The labels are told apart by position, so the order in the braces has to stay: a square plate
  // splits its number into letter, digits and letters, then the region.
  plate->previewPlateRusJ = {Label("Letter", plate->rusj.get()), Label("Digits", plate->rusj.get()),
                             Label("Letters", plate->rusj.get()), Label("Region", plate->rusj.get())};
  plate->previewPlateEu = Label("Number", plate->eu.get());
  plate->previewPlateUs = Label("Number", plate->us.get());
  plate->previewPlateCn = Label("Number", plate->cn.get());
  plate->previewPlateCnGreen = Label("Number", plate->cnGreen.get());
  // SpinRandom returns a result that a click handler has no way to wait for, so Forget lets it go.
  plate->spinButton = Press("Spin", previews, [ref] {
    if (ref) ref->SpinRandom().Forget();
  });
  plate->waitButton = Child("Wait", previews);
  plate->waitTimer = Label("Wait Time", plate->waitButton.get());
  plate->selectButton = Press("Select Plate", previews, Calls(plate, &PlateUIElement::FinishedStage3));
  Press("Cancel Plate", previews, Calls(plate, &PlateUIElement::CancelChanges));
}

}  // namespace

TuningShop::UIController* BuildGarageScreen(GameObject* canvas, LN_MainMenuHandler* menu) {
  GameObject* garage = Child("Garage", canvas);
  garage->SetActive(false);
  auto* shop = garage->AddComponent<TuningShop::UIController>();
  shop->menuHandler = menu;
  shop->notSelectedText = Phrase("Garage not selected");
  shop->selectionText = Label("Selection", garage);
  shop->_priceTexts.emplace_back(Label("Total", garage));
  shop->_buyButton = Press("Buy Tuning", garage, Calls(shop, &TuningShop::UIController::Apply));
  Press("Cancel Tuning", garage, Calls(shop, &TuningShop::UIController::Cancel));
  // The order of these four calls sets the tuner indices and the order of the buttons; a new tuner
  // put in the middle shifts the numbers of those after it.
  BuildPaint(shop, garage);
  BuildTrim(shop, garage);
  BuildWheels(shop, garage);
  BuildPlate(shop, garage);
  garage->SetActive(true);
  return shop;
}
