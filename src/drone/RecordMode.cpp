#include "drone/RecordMode.h"

#include "engine/core/Reset.h"

engine::StaticEvent<> RecordMode::OnChange;
bool RecordMode::IsDroneEnabled = false;
bool RecordMode::isRecording = false;

// A reset starts both flags off without telling anyone.
const bool RecordMode::registered = engine::OnReset([] {
  isRecording = false;
  IsDroneEnabled = false;
});

void RecordMode::SetMode(bool state) {
  const bool old = isRecording;
  isRecording = state;
  if (old != state) OnChange.Raise();
}
