#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ExecuteEvents.h"

/// Plays the click sound on the main camera whenever its button is clicked.
class LN_UIButtonSound : public engine::MonoBehaviour, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::audio::AudioSource> clickSound;

  void OnPointerClick(engine::PointerEventData& e) override;
};
