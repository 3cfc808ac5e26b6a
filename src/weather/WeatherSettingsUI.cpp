/*
 * Binds two sliders to the weather manager: a move of either is stored, saved and applied at once.
 * Values are put on the sliders without notification, so filling the panel does not come back as a
 * player's change. Listeners are added on enabling and removed on disabling, so reopening the
 * panel does not stack them.
 */
#include "weather/WeatherSettingsUI.h"

#include "engine/ui/Slider.h"
#include "weather/WeatherManager.h"

namespace Weather {

void WeatherSettingsUI::OnEnable() {
  SetFromSaved();
  if (WeatherManager::Instance()->rainAllowed) {
    if (rain) rain->onValueChanged.Add(this, &WeatherSettingsUI::UpdateValues);
    if (lighting) lighting->onValueChanged.Add(this, &WeatherSettingsUI::UpdateValues);
    return;
  }
  // Runs after SetFromSaved, so the zeros replace the amounts it has just shown.
  for (auto* slider : {rain.get(), lighting.get()}) {
    if (!slider) continue;
    slider->SetInteractable(false);
    slider->SetValueWithoutNotify(0);
  }
}

void WeatherSettingsUI::OnDisable() {
  if (rain) rain->onValueChanged.Remove(this, &WeatherSettingsUI::UpdateValues);
  if (lighting) lighting->onValueChanged.Remove(this, &WeatherSettingsUI::UpdateValues);
}

void WeatherSettingsUI::SetFromSaved() {
  WeatherManager* weather = WeatherManager::Instance();
  weather->GetParams();
  if (rain) rain->SetValueWithoutNotify(weather->Rain());
  if (lighting) lighting->SetValueWithoutNotify(weather->Lighting());
}

// Either slider saves both, so the rain is rewritten when only the lightning moved.
void WeatherSettingsUI::UpdateValues(float) {
  WeatherManager* weather = WeatherManager::Instance();
  if (rain) weather->SetRain(rain->value());
  if (lighting) weather->SetLighting(lighting->value());
  weather->SaveParams();
  weather->ApplyParams();
}

void WeatherSettingsUI::ResetValues() {
  WeatherManager* weather = WeatherManager::Instance();
  weather->SetRain(WeatherManager::DefaultRain);
  weather->SetLighting(WeatherManager::DefaultLighting);
  weather->SaveParams();
  weather->ApplyParams();
  // Has to follow SaveParams: it reloads the stored amounts, which would otherwise still be the
  // old ones.
  SetFromSaved();
}

}  // namespace Weather
