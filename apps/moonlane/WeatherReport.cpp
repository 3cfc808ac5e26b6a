#include "WeatherReport.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "haptics/ThunderHaptics.h"
#include "race/LN_GamePlayHandler.h"
#include "weather/RainAsphaltMaterial.h"

WeatherReport::~WeatherReport() { Follow(nullptr); }

void WeatherReport::Follow(Weather::ThunderHaptics* thunder) {
  if (thunder_ && handler_) thunder_->struck.RemoveHandler(handler_);
  handler_ = 0;
  thunder_ = thunder;
  if (!thunder) return;
  handler_ = thunder->struck.AddHandler(thunder, [](const Weather::ThunderHaptics::Strike& strike) {
    std::string felt = "not felt";
    if (strike.scheduled)
      felt = engine::Format("{0} thunder at {1:F2} in {2:F2} s", strike.pending.near ? "close" : "far",
                            strike.pending.strength, strike.pending.time - engine::Time::time());
    std::printf("%s\n", engine::Format("[Weather] Strike at {0:F0} m: {1}", strike.distance, felt).c_str());
  });
}

void WeatherReport::AfterFrame() {
  // Only a race has weather worth printing; the showroom's stays as the settings leave it.
  if (!LN_GamePlayHandler::Instance()) {
    fog_ = -1;
    puddleTenths_ = 0;
    return;
  }
  // A change of a fifth or more is worth a line; a tunnel's fog thins smoothly over many frames.
  const float fog = engine::render::RenderSettings::fogDensity();
  if (fog_ < 0 || std::fabs(fog - fog_) > 0.2f * fog_) {
    std::printf("%s\n", engine::Format("[Weather] Fog density {0:F4}", fog).c_str());
    fog_ = fog;
  }

  // Looked up once per scene, not every frame.
  if (!road_) road_ = engine::FindObjectOfType<Weather::RainAsphaltMaterial>();
  if (road_) {
    const int tenths = static_cast<int>(std::floor(road_->currentMaterialsPuddleAmount() * 10 + 1e-4f));
    if (tenths != puddleTenths_)
      std::printf("%s\n", engine::Format("[Weather] Puddles on the road: {0:F1}", tenths / 10.0f).c_str());
    puddleTenths_ = tenths;
  }
  if (!thunder_) Follow(engine::FindObjectOfType<Weather::ThunderHaptics>());
}
