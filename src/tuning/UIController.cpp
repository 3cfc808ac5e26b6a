/*
 * Runs the tuning shop around one car's TuningManager. OnEnable and Update poll the showroom car;
 * a change of car ends in SetTuningControllerTo, which takes the snapshot wasHolder_ and rebuilds
 * the price manager. EnableTuner and EnableUITuner then open a panel on one of the car's tuners,
 * and UpdatePrice shows the total. Apply charges that total, saves and takes a new snapshot, while
 * Cancel loads the old one back.
 */
#include "tuning/UIController.h"

#include "account/PlayerManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "menu/LN_MainMenuHandler.h"
#include "tuning/ColorUIElement.h"
#include "tuning/PaintTuner.h"
#include "tuning/TunerUIElement.h"

namespace TuningShop {

namespace {

// A function-local static is built on first use, so the reset hook below and other static
// initializers can reach it in any order.
engine::Ref<UIController>& Stored() {
  static engine::Ref<UIController> stored;
  return stored;
}

const bool registered = engine::OnReset([] { Stored().reset(); });

}  // namespace

UIController* UIController::Instance() {
  if (!Stored()) Stored() = engine::FindObjectOfType<UIController>(true);
  return Stored().get();
}

void UIController::Awake() { Stored() = this; }

void UIController::OnDestroy() {
  // Another controller's Awake may have taken the slot since, and its reference must survive.
  if (Stored().get() == this) Stored().reset();
}

void UIController::OnEnable() {
  CheckCar();
  DisableAllTuners();
}

void UIController::Update() {
  CheckCar();
  // With the last refresh at 10.0, a frame at 10.9 skips and one at 11.1 refreshes, so the buy
  // button follows a changed balance by itself.
  if (engine::Time::time() - _lastUpdatedTime > 1) {
    _lastUpdatedTime = engine::Time::time();
    UpdatePrice();
  }
}

void UIController::CheckCar() {
  engine::vehicle::VehicleController* shown = menuHandler ? menuHandler->currentCar.get() : nullptr;
  // Going on for the same car would close the open panel and replace the snapshot on every frame.
  if (shown == wasCar.get()) return;
  wasCar = shown;
  SetTuningController(shown ? shown->gameObject() : nullptr);
}

void UIController::SetTuningController(engine::GameObject* car) {
  SetTuningControllerTo(car ? car->GetComponent<TuningManager>() : nullptr);
}

void UIController::SetTuningControllerTo(TuningManager* controller) {
  tuningController_ = controller;
  // The price manager must be replaced before DisableAllTuners, which already shows the new total.
  // Without a controller UpdateButtons hides every button.
  if (controller) {
    wasHolder_ = controller->currentData;
    priceManager = PriceManager(controller->GetTuners());
  } else {
    priceManager = PriceManager();
  }
  DisableAllTuners();
  UpdateButtons();
}

std::vector<TunerUIElement*> UIController::Elements() const {
  std::vector<TunerUIElement*> elements;
  // A component of another kind stays in the list as null, so positions keep matching
  // _tunerButtons and the index given to EnableTuner.
  for (const auto& component : _tunersUI) elements.push_back(dynamic_cast<TunerUIElement*>(component.get()));
  return elements;
}

void UIController::UpdateButtons() {
  auto elements = Elements();
  for (std::size_t i = 0; i < elements.size() && i < _tunerButtons.size(); ++i)
    if (_tunerButtons[i]) _tunerButtons[i]->SetActive(elements[i] && HasTuner(*elements[i]));
}

void UIController::DisableAllTuners() {
  for (TunerUIElement* element : Elements())
    if (element) element->Deselect();
  if (selectionText) selectionText->SetText(notSelectedText.GetLocalizedString());
  UpdatePrice();
}

bool UIController::HasTuner(TunerUIElement& tunerUI) const {
  if (!tuningController_) return false;
  auto* paintElement = dynamic_cast<ColorUIElement*>(&tunerUI);
  for (ITuner* tuner : tuningController_->GetTuners()) {
    if (tuner->Type() != tunerUI.Type()) continue;
    auto* paint = dynamic_cast<PaintTuner*>(tuner);
    // Paint tuners must also match the panel by paint name; for other tuners the type is enough.
    if (!paint || (paintElement && paint->_paintName == paintElement->paintName)) return true;
  }
  return false;
}

// A paint panel gets the first tuner with its type and paint name. Other panels get the last tuner
// of their type, since the loop runs on to list them all for the log. Null means no controller or
// no match.
ITuner* UIController::TunerFor(TunerUIElement& element, bool log) const {
  std::vector<ITuner*> tuners = tuningController_ ? tuningController_->GetTuners() : std::vector<ITuner*>{};
  if (auto* paintElement = dynamic_cast<ColorUIElement*>(&element)) {
    for (ITuner* tuner : tuners) {
      auto* paint = dynamic_cast<PaintTuner*>(tuner);
      if (tuner->Type() == element.Type() && paint && paint->_paintName == paintElement->paintName) {
        if (log) engine::Debug::Log("Selected tuner: " + element.Type() + " " + paintElement->paintName);
        return tuner;
      }
    }
    if (log) engine::Debug::Log("Can't get paint tuner " + paintElement->paintName);
    return nullptr;
  }
  if (log) engine::Debug::Log("Found tuner. It's " + element.Type());
  std::string listed;
  ITuner* found = nullptr;
  for (ITuner* tuner : tuners) {
    listed += "  " + tuner->Type();
    if (tuner->Type() == element.Type()) found = tuner;
  }
  if (log) engine::Debug::Log(engine::Format("Getting tuners from car: {0}", listed));
  if (log) engine::Debug::Log(found ? "Selected tuner: " + element.Type() : std::string("Can't get tuner"));
  return found;
}

void UIController::EnableTuner(int index) {
  engine::Debug::Log(engine::Format("Enabling tuner {0}", index));
  auto elements = Elements();
  for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
    TunerUIElement* element = elements[static_cast<std::size_t>(i)];
    if (!element) continue;
    element->Deselect();
    if (i != index) continue;
    ITuner* tuner = TunerFor(*element, true);
    if (!tuner) return;
    element->Select(*this, tuner);
  }
  UpdatePrice();
}

void UIController::EnableUITuner(ITuner* selectedTuner) {
  for (TunerUIElement* element : Elements()) {
    if (!element) continue;
    element->Deselect();
    if (selectedTuner && element->Type() == selectedTuner->Type()) element->Select(*this, selectedTuner);
  }
  UpdatePrice();
}

void UIController::UpdatePrice() {
  int total = Price();
  for (const auto& label : _priceTexts)
    if (label) label->SetText(engine::Format("$ {0}", total));
  if (_buyButton) _buyButton->SetInteractable(PlayerManager::Instance()->Money() >= total);
}

void UIController::Apply() {
  int total = Price();
  PlayerManager* player = PlayerManager::Instance();
  if (player->Money() < total) return;
  player->ConsumeMoney(total);
  if (tuningController_) tuningController_->Save();
  // Setting the same controller again makes its currentData the new snapshot, so a later Cancel
  // returns to this state.
  SetTuningControllerTo(tuningController_.get());
  UpdatePrice();
}

void UIController::Cancel() {
  DisableAllTuners();
  if (TuningManager* controller = tuningController_.get()) {
    // LoadHolder is not handed the data, so the snapshot has to be in currentData first.
    controller->currentData = wasHolder_;
    controller->LoadHolder(false);
    SetTuningControllerTo(controller);
  }
  UpdatePrice();
}

void UIController::ForceSaveTuner(const std::string& tunerKey, TuningManager* controller) {
  TuningManager* target = controller ? controller : tuningController_.get();
  if (!target) return;
  TuningData entries = controller ? controller->currentData : wasHolder_;
  ITuner* tuner = target->FindTuner(tunerKey);
  if (!tuner) return;
  // Taken before currentData is replaced and loaded, so the previews can be put back at the end.
  // With a snapshot of A=1, B=1 and previews A=2, B=3, forcing A saves A=2, B=1 and then shows
  // A=2, B=3 again.
  TuningData live = target->GetTunersDataForce();
  auto entry = std::find_if(entries.tuners.begin(), entries.tuners.end(),
                            [&](const TunerInfo& info) { return info.key == tunerKey; });
  if (entry == entries.tuners.end()) {
    // Only the forced tuner joins the record: saving every live value would store unpaid changes.
    engine::Debug::LogWarning("Error Merged");
    entries.tuners.emplace_back(tunerKey, tuner->GetJson());
  } else {
    entry->value = tuner->GetJson();
  }
  target->currentData = entries;
  target->LoadHolder(false);
  target->Save();
  // Keeps the forced value through a later Cancel, which loads this snapshot.
  if (target == tuningController_.get()) wasHolder_ = entries;
  target->currentData = live;
  target->LoadHolder(false);
}

}  // namespace TuningShop
