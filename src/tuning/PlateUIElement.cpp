/*
 * Runs the plate editor as a chain of panels: country, then region or province, Russian style, and
 * a last stage where random plate texts are paid for. Each finished stage stores its choice, and
 * InitializeStage3 turns the choices into the plate type that the spins and previews are keyed on.
 * A spin leaves its result in plateText, and FinishedStage3 hands type and text to the tuner and
 * asks the shop to store them. Select has to come first, since it supplies the shop, the tuner and
 * the powertrain used later.
 */
#include "tuning/PlateUIElement.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "account/CarManager.h"
#include "account/PlateGenerators.h"
#include "account/PlateHelper.h"
#include "account/PlayerManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"
#include "race/LN_PlayerHandler.h"
#include "tuning/CarPowertrain.h"

namespace {

// Scene references may be unassigned; this helper and the two below skip a null one, so callers
// need no checks of their own.
void Show(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void Interactable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

// Splits on whitespace: a run of spaces counts as one separator, and blank text gives no groups.
std::vector<std::string> Groups(const std::string& text) {
  std::vector<std::string> groups;
  std::istringstream words(text);
  for (std::string word; words >> word;) groups.push_back(word);
  return groups;
}

// A balance of exactly 100 is enough for a spin.
bool HasMoneyForSpin() { return PlayerManager::Instance()->Money() >= PlateUIElement::cost; }

}  // namespace

void PlateUIElement::Select(TuningShop::UIController& uiController, ITuner* tuner) {
  Open(uiController);
  auto* plate = dynamic_cast<PlateTuner*>(tuner);
  if (!plate) {
    engine::Debug::LogError("This function take ITuner only with type of PlateTuner");
    return;
  }
  _currentTuner = plate;
  auto* car = plate->GetComponentInParent<LN_PlayerHandler>(true);
  // InitializeStage3 picks the Chinese plate type from the powertrain, so it is read here, before
  // the stages start.
  powertrain = CarPowertrain::Of(car ? car->gameObject() : nullptr);
  Show(cnButton, PlateHelper::IsChinaPlateAvailable(powertrain));
  UpdateText();
}

void PlateUIElement::Deselect() { gameObject()->SetActive(false); }

void PlateUIElement::UpdateText() { WriteCaption(text.GetLocalizedString()); }

void PlateUIElement::OnChanged(const std::string& country, const std::string& plate) {
  if (!_currentTuner) return;
  _currentTuner->Apply(country, plate);
  if (_uiController) {
    // Spins are charged one by one in Spin, so the plate's entry in the shop's total is kept at 0.
    _uiController->priceManager.SetTunerPrice(_currentTuner.get(), 0);
    _uiController->UpdatePrice();
  }
}

void PlateUIElement::Update() {
  clickTimer += engine::Time::unscaledDeltaTime();
  // With the timer at 4.2 the label reads 10.8. The test is strict, so at exactly 15 the button is
  // still hidden.
  bool ready = clickTimer > SpinInterval;
  if (spinButton) spinButton->gameObject()->SetActive(ready);
  Show(waitButton, !ready);
  if (!ready) Write(waitTimer, engine::Format("{0:F1}", std::max(SpinInterval - clickTimer, 0.0f)));
}

void PlateUIElement::BuyTheChange() {
  Show(changeUi, true);
  Show(stage1, true);
}

void PlateUIElement::FinishedStage1(const std::string& country) {
  selectedCountry = country;
  Show(stage1, false);
  // Stays off until a spin succeeds, so a text left from an earlier round cannot be picked.
  Interactable(selectButton, false);
  if (country == "rus" || country == "cn") {
    if (dropdown) {
      // Russia and China share this dropdown, so the list of the previous choice has to go first.
      dropdown->ClearOptions();
      std::vector<std::string> entries;
      if (country == "rus")
        entries.assign(PlateGenerators::RegionCodes.begin(), PlateGenerators::RegionCodes.end());
      else
        entries.assign(PlateGenerators::ProvincesCn.begin(), PlateGenerators::ProvincesCn.end());
      dropdown->AddOptions(entries);
    }
    Show(stage2, true);
    return;
  }
  InitializeStage3();
  Show(stage3, true);
}

void PlateUIElement::FinishedStage2() {
  Show(stage2, false);
  selectedRegion = dropdown ? dropdown->selectedText() : std::string();
  if (selectedCountry == "cn") {
    InitializeStage3();
    Show(stage3, true);
    return;
  }
  // Region "77" gives false and "777" gives true; InitializeStage3 turns this into the last digit
  // of the plate type.
  is3Digits = selectedRegion.size() > 2;
  Show(stage22, true);
}

void PlateUIElement::FinishedStage22(int style) {
  Show(stage22, false);
  selectedStyle = style;
  InitializeStage3();
  Show(stage3, true);
}

// Needs the country, region length and style already stored. For Russia, a nonzero style with
// region "777" gives "rusj3", and style 0 with "77" gives "rus2", which is also the fallback for a
// country not listed.
void PlateUIElement::InitializeStage3() {
  if (selectedCountry == "us")
    selectedPlate = "us1";
  else if (selectedCountry == "eu")
    selectedPlate = "eu1";
  else if (selectedCountry == "rus")
    selectedPlate = std::string(selectedStyle != 0 ? "rusj" : "rus") + (is3Digits ? "3" : "2");
  else if (selectedCountry == "cn")
    selectedPlate = PlateHelper::ChinaPlateType(powertrain);
  else
    selectedPlate = "rus2";
  Show(rus, selectedPlate == "rus2" || selectedPlate == "rus3");
  Show(rusj, selectedPlate == "rusj2" || selectedPlate == "rusj3");
  Show(eu, selectedCountry == "eu");
  Show(us, selectedCountry == "us");
  Show(cn, selectedPlate == "cn1");
  Show(cnGreen, PlateHelper::IsChinaGreenPlate(selectedPlate));
  Write(previewPlateRus[0], "o000oo");
  Write(previewPlateRus[1], "00");
  const char* square[] = {"o", "000", "oo", "00"};
  for (std::size_t i = 0; i < previewPlateRusJ.size(); ++i) Write(previewPlateRusJ[i], square[i]);
  Write(previewPlateEu, "oo 000 oo");
  Write(previewPlateUs, "ooo000");
  Write(previewPlateCn, ChinesePreview("A " + PlateHelper::ChinaPlaceholderSerial(Powertrain::Petrol)));
  Write(previewPlateCnGreen, ChinesePreview("A " + PlateHelper::ChinaPlaceholderSerial(powertrain)));
  Interactable(spinButton, HasMoneyForSpin());
  Interactable(selectButton, false);
}

void PlateUIElement::FinishedStage3() {
  Show(stage3, false);
  Show(changeUi, false);
  // The tuner takes the new plate before ForceSaveTuner runs; the other way round the save would
  // come before the change.
  OnChanged(selectedPlate, plateText);
  if (_uiController && _currentTuner) _uiController->ForceSaveTuner(_currentTuner->Name(), nullptr);
}

// Only hides the panels: the tuner keeps its plate, because nothing is applied before
// FinishedStage3.
void PlateUIElement::CancelChanges() {
  for (auto* stage : {&stage1, &stage2, &stage22, &stage3, &changeUi}) Show(*stage, false);
}

engine::AsyncTask<void> PlateUIElement::SpinRandom() { return Spin(this); }

// Takes a Ref instead of using this, because the panel can be destroyed while the coroutine waits;
// self is tested again after the await before it is used.
engine::AsyncTask<void> PlateUIElement::Spin(engine::Ref<PlateUIElement> self) {
  if (!HasMoneyForSpin()) co_return;
  TuningShop::UIController* shop = self->uiController();
  TuningManager* carTuning = shop ? shop->tuningController() : nullptr;
  auto* car = carTuning ? carTuning->GetComponent<LN_PlayerHandler>() : nullptr;
  if (!car) co_return;
  int carId = CarManager::Instance()->GetCarId(car->VehicleName);
  if (carId < 0) co_return;
  // Counted before the request, so a spin that later fails counts too. With adInterval 5, the
  // fifth one raises the event and restarts the count.
  if (++self->clickCounter >= self->adInterval) {
    self->OnSpinAd.Raise();
    self->clickCounter = 0;
    // Makes Update swap the spin button for the wait display until SpinInterval has passed again.
    self->clickTimer = 0;
  }
  // Both buttons stay off while the texts roll, so no second spin starts and no passing text is
  // chosen.
  Interactable(self->spinButton, false);
  Interactable(self->selectButton, false);
  auto spin = PlayerManager::Instance()->SpinPlate(carId, self->selectedPlate, self->selectedRegion);
  int msTime = 0;
  // Rolls until the reply is in and at least 20 steps of 100 ms have passed, so a quick reply
  // still shows about two seconds of rolling.
  while (!spin.IsCompleted() || msTime < 2000) {
    self->plateText = PlateGenerators::Generate(self->selectedPlate);
    self->UpdatePreviewText();
    msTime += 100;
    auto wait = engine::Task::Delay(0.1f);
    co_await wait;
    if (!self) co_return;
  }
  std::optional<SpinPlateResponse> result;
  // A request that ended in an exception leaves result empty and takes the same path as a refusal,
  // without a charge.
  try {
    result = spin.GetResult();
  } catch (const std::exception&) {
  }
  if (!result || !result->success) {
    engine::Debug::LogError(std::string("Error, failed to generate. Context: ") +
                            (result ? "res.success is false" : "res = null"));
    Interactable(self->spinButton, true);
    Interactable(self->selectButton, false);
    self->plateText = "-";
    self->UpdatePreviewText();
    co_return;
  }
  // The money may have gone since the spin began: no plate without its charge.
  if (!HasMoneyForSpin()) {
    Interactable(self->spinButton, false);
    Interactable(self->selectButton, false);
    self->plateText = "-";
    self->UpdatePreviewText();
    co_return;
  }
  self->plateText = result->plateText;
  // Charged only once a successful reply is in hand, and before the balance is read again for the
  // spin button below.
  PlayerManager::Instance()->ConsumeMoney(cost);
  self->UpdatePreviewText();
  Interactable(self->spinButton, HasMoneyForSpin());
  Interactable(self->selectButton, true);
}

// Expects plateText fresh from a spin, without its region, and rewrites it as the full text to be
// stored. For Russia, "a 123 bc" with region "77" becomes "a 123 bc 77", while the preview shows
// "a123bc" and "77" apart. Calling it twice on one text would add the region twice, so each call
// follows a new assignment.
void PlateUIElement::UpdatePreviewText() {
  std::string plate = plateText;
  if (selectedCountry == "rus")
    plateText = plate + " " + selectedRegion;
  else if (selectedCountry == "cn")
    plateText = selectedRegion + " " + plate;
  if (selectedPlate == "rus2" || selectedPlate == "rus3") {
    std::string joined = plate;
    std::erase(joined, ' ');
    Write(previewPlateRus[0], joined);
    Write(previewPlateRus[1], selectedRegion);
  } else if (selectedPlate == "rusj2" || selectedPlate == "rusj3") {
    auto groups = Groups(plate);
    // Three cells take the groups and the fourth the region; a missing group blanks its cell, so
    // no old text remains.
    for (std::size_t i = 0; i < 3; ++i) Write(previewPlateRusJ[i], i < groups.size() ? groups[i] : std::string());
    Write(previewPlateRusJ[3], selectedRegion);
  } else if (selectedCountry == "eu") {
    Write(previewPlateEu, plateText);
  } else if (selectedCountry == "us") {
    Write(previewPlateUs, plateText);
  } else if (selectedPlate == "cn1") {
    Write(previewPlateCn, ChinesePreview(plate));
  } else if (PlateHelper::IsChinaGreenPlate(selectedPlate)) {
    Write(previewPlateCnGreen, ChinesePreview(plate));
  }
}

std::string PlateUIElement::ChinesePreview(const std::string& plate) const {
  auto groups = Groups(plate);
  // "A 12345" becomes "A•12345"; text with any other number of groups is shown unchanged.
  std::string number = groups.size() == 2 ? groups[0] + "•" + groups[1] : plate;
  return "<size=80%><voffset=0.09em>" + selectedRegion + "</voffset></size><cspace=-0.06em>" + number;
}
