/*
 * Adds one block to the current camera target when enabled and removes it from that same target
 * when disabled.
 */
#include "ui/UIBlocker.h"

#include "ui/CameraTarget.h"

void UIBlocker::OnEnable() {
  CameraTarget* target = CameraTarget::Instance();
  if (!target) return;
  target->Add();
  blocked_ = engine::Ref<CameraTarget>(target);
}

void UIBlocker::OnDisable() {
  if (CameraTarget* target = blocked_.get()) target->Remove();
  blocked_.reset();
}
