/*
 * Passes engine callbacks on to Haptics: Update, then LateUpdate to settle the frame's loop, with
 * pause, lost focus, quit and destruction stopping it at once. Awake claims the kept slot that
 * Ensure looks in, and OnDestroy releases it.
 */
#include "haptics/HapticsRunner.h"

#include "engine/core/KeptSlot.h"
#include "haptics/Haptics.h"

namespace Corvane {

using Slot = engine::KeptSlot<HapticsRunner>;

void HapticsRunner::Ensure() {
  Slot::Instance(ObjectName)->gameObject()->hideFlags = engine::HideFlags::HideInHierarchy | engine::HideFlags::DontSave;
}

void HapticsRunner::Awake() { Slot::Claim(this); }

void HapticsRunner::Update() { Haptics::Update(); }

void HapticsRunner::LateUpdate() { Haptics::ApplyLoop(); }

void HapticsRunner::OnApplicationPause(bool paused) {
  // Frame updates may cease during a pause, so the watchdog they drive cannot be relied on here.
  if (paused) Haptics::StopLoopNow();
}

void HapticsRunner::OnApplicationFocus(bool focused) {
  if (!focused) Haptics::StopLoopNow();
}

void HapticsRunner::OnApplicationQuit() { Haptics::StopLoopNow(); }

void HapticsRunner::OnDestroy() {
  Haptics::StopLoopNow();
  Slot::Release(this);
}

}  // namespace Corvane
