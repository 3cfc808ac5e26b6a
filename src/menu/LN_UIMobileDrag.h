/*
 * Passes drag events from a UI area on to the showroom camera, which is looked up once in Awake;
 * without a camera, drags are ignored.
 */
#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ExecuteEvents.h"
#include "menu/LN_ShowroomCamera.h"

/// A full-screen area whose drags turn the showroom camera.
class LN_UIMobileDrag : public engine::MonoBehaviour, public engine::IDragHandler, public engine::IEndDragHandler {
 public:
  engine::Ref<LN_ShowroomCamera> showroomCamera;

  void Awake() override { showroomCamera = engine::FindObjectOfType<LN_ShowroomCamera>(); }
  void OnDrag(engine::PointerEventData& e) override {
    if (showroomCamera) showroomCamera->OnDrag(e);
  }
  void OnEndDrag(engine::PointerEventData&) override {}
};
