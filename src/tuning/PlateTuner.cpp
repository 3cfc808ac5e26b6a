/*
 * Holds the car's plate and shows it on the registered mounts. The default is chosen lazily:
 * adding a mount, applying, setting or reading the value as JSON or holder goes through
 * Initialize, and the first of them fixes it. A random default made in the garage is also saved a
 * few frames later through the shop. Text from other players is filtered and limited in length
 * before it is stored.
 */
#include "tuning/PlateTuner.h"

#include "account/CarManager.h"
#include "account/PlateHelper.h"
#include "community/UserText.h"
#include "engine/data/JsonUtility.h"
#include "race/LN_PlayerHandler.h"
#include "tuning/CarPowertrain.h"
#include "tuning/DetailTuner.h"
#include "tuning/HolderJson.h"
#include "tuning/PlateDetail.h"
#include "tuning/TuningManager.h"
#include "tuning/UIController.h"

PlateHolder PlateTuner::MakeDefaultValue() {
  std::string region = PlateHelper::GetRegionCode();
  auto* car = GetComponentInParent<LN_PlayerHandler>(true);
  bool owned = car && CarManager::Instance()->IsOwned(car->VehicleName);
  Powertrain powertrain = CarPowertrain::Of(car ? car->gameObject() : nullptr);
  // A random plate needs both an owned car and a running shop UI; otherwise the region's plate is
  // used and no save is started.
  if (!owned || !TuningShop::UIController::Instance()) return PlateHelper::GetLicensePlateByRegion(region, powertrain);
  PlateHolder plate = PlateHelper::GetRandomLicensePlateByRegion(region, "", powertrain);
  // Coroutines start only on active objects, so on an inactive one the random plate is held
  // without a save being scheduled.
  if (gameObject()->activeInHierarchy()) StartCoroutine(SaveForce(plate.c, plate.t));
  return plate;
}

void PlateTuner::Initialize() {
  if (initialized_) return;
  // Set before the default is made, so a call that comes back here meanwhile returns at once.
  initialized_ = true;
  held_ = MakeDefaultValue();
}

void PlateTuner::Apply(const std::string& country, const std::string& text) {
  // Without this flag the Apply below would run Initialize and overwrite the given plate with a
  // default.
  initialized_ = true;
  held_ = PlateHolder(country, text);
  Apply();
}

void PlateTuner::Apply() {
  Initialize();
  for (auto detail : std::vector(_details))
    if (detail) ApplyToDetail(*detail);
}

void PlateTuner::ApplyToDetail(PlateDetail& detail) { detail.Change(held_); }

void PlateTuner::Add(PlateDetail* detail) {
  Initialize();
  _details.emplace_back(detail);
  ApplyToDetail(*detail);
}

void PlateTuner::Remove(PlateDetail* detail) { RemoveDetail(_details, detail); }

engine::Routine PlateTuner::SaveForce(std::string /*country*/, std::string /*text*/) {
  // The car is looked up now, not after the wait, which ties the save to the car the tuner belongs
  // to at this moment.
  return SaveLater(this, GetComponentInParent<TuningManager>(true));
}

// Takes references instead of using this, because the tuner or the car may be destroyed while the
// frames pass.
engine::Routine PlateTuner::SaveLater(engine::Ref<PlateTuner> self, engine::Ref<TuningManager> car) {
  for (int frame = 0; frame < 3; ++frame) co_yield engine::WaitForEndOfFrame();
  // The record of the car this was started for; nothing once the garage has gone.
  auto* shop = TuningShop::UIController::Instance();
  if (self && car && shop) shop->ForceSaveTuner(self->Name(), car.get());
}

std::string PlateTuner::GetJson() {
  Initialize();
  return engine::JsonUtility::ToJson(held_);
}

std::any PlateTuner::GetHolder() {
  Initialize();
  return held_;
}

void PlateTuner::ResetAndApply() {
  initialized_ = true;
  // A reset makes the choice again, so an owned car in the garage draws another random plate and
  // may schedule another save.
  held_ = MakeDefaultValue();
  Apply();
}

void PlateTuner::Set(const PlateHolder& value) {
  // The default has to exist first: the new value is then compared with a real plate, and a later
  // Initialize cannot replace it.
  Initialize();
  if (value == held_) return;
  held_ = value;
  Apply();
}

void PlateTuner::SetFromJson(std::string_view json) {
  if (auto parsed = ParseHolder<PlateHolder>(json, Name())) Set(*parsed);
}

void PlateTuner::SetFromPeerJson(std::string_view json) {
  auto parsed = ParseHolder<PlateHolder>(json, Name());
  if (!parsed) return;
  // Both fields are filtered before Set, so the comparison, the held value and the mounts see only
  // the shortened text.
  parsed->c = Censorship::UserText::Clean(parsed->c, kMaxPlateTypeLength);
  parsed->t = Censorship::UserText::ForDisplay(parsed->t, kMaxPlateTextLength);
  Set(*parsed);
}
