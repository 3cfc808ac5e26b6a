#include "drone/RecordTarget.h"

#include "drone/RecordMode.h"
#include "engine/core/GameObject.h"

void RecordTarget::OnEnable() {
  RecordMode::OnChange.Add(this, &RecordTarget::Changed);
  Changed();
}

void RecordTarget::OnDisable() { RecordMode::OnChange.Remove(this, &RecordTarget::Changed); }

// A target that is this very object goes quiet once it hides itself, until something shows it again.
void RecordTarget::Changed() {
  if (target) target->SetActive(RecordMode::IsRecording() == isRecordObject);
}
