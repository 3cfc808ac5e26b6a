#pragma once

#include "vehicle/Kinemo_CarWidget.h"
#include "vehicle/Kinemo_UI_Visual_Dashboard.h"

/// A needle showing the turbo boost, smoothed.
class Kinemo_TurboBar : public Kinemo_CarWidget {
 public:
  /// The needle; its number and colour rule are not used.
  Kinemo_UI_Visual_Dashboard::RPMDial bar;
  /// How fast the needle follows the boost, per second.
  float smoothness = 6;
  float currentPsi = 0;

  void Start() override { bar.Init(); }
  void LateUpdate() override;
};
