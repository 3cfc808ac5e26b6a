/*
 * Resets the online sliders to their defaults on each opening and passes their values on as run
 * values at once.
 */
#include "traffic/LN_TrafficSettingsNetplay.h"

#include "traffic/TrafficSliders.h"

void LN_TrafficSettingsNetplay::OnEnable() {
  SetFromValues();
  SaveValues(0);
  TrafficSliders::Subscribe(this, true, amount, speed, agression);
}

void LN_TrafficSettingsNetplay::OnDisable() { TrafficSliders::Subscribe(this, false, amount, speed, agression); }

void LN_TrafficSettingsNetplay::SetFromValues() {
  TrafficSliders::Show(amount, AmountDefault);
  TrafficSliders::Show(speed, SpeedDefault);
  TrafficSliders::Show(agression, AgressionDefault);
}

// Nothing is stored under the menu's own keys, so online choices leave the offline menu values
// alone.
void LN_TrafficSettingsNetplay::SaveValues(float) {
  TrafficSliders::WriteRunValues(TrafficSliders::WholeValue(amount), TrafficSliders::WholeValue(speed),
                                 TrafficSliders::WholeValue(agression));
}
