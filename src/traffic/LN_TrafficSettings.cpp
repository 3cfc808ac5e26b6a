/*
 * Fills the sliders from the stored menu values and writes changes back twice: under the menu keys
 * for the next visit, and as run values for the next race.
 */
#include "traffic/LN_TrafficSettings.h"

#include "engine/data/PlayerPrefs.h"
#include "traffic/TrafficSliders.h"

void LN_TrafficSettings::OnEnable() {
  SetFromValues();
  // Opening the panel hands the menu values to the next run even if nothing is touched.
  SaveValues(0);
  // Subscribed last, so that no slider callback can store a half-filled panel while the values are
  // being shown.
  TrafficSliders::Subscribe(this, true, amount, speed, agression);
}

void LN_TrafficSettings::OnDisable() { TrafficSliders::Subscribe(this, false, amount, speed, agression); }

// The second arguments, 40, 100 and 40, apply until a value has been stored.
void LN_TrafficSettings::SetFromValues() {
  TrafficSliders::Show(amount, engine::PlayerPrefs::GetInt(AmountKey, 40));
  TrafficSliders::Show(speed, engine::PlayerPrefs::GetInt(SpeedKey, 100));
  TrafficSliders::Show(agression, engine::PlayerPrefs::GetInt(AgressionKey, 40));
}

void LN_TrafficSettings::SaveValues(float) {
  int a = TrafficSliders::WholeValue(amount), s = TrafficSliders::WholeValue(speed);
  int g = TrafficSliders::WholeValue(agression);
  engine::PlayerPrefs::SetInt(AmountKey, a);
  engine::PlayerPrefs::SetInt(SpeedKey, s);
  engine::PlayerPrefs::SetInt(AgressionKey, g);
  TrafficSliders::WriteRunValues(a, s, g);
}
