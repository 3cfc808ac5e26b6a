/*
 * Adds up wiper time frame by frame in Sample, and strikes through a handler that Follow puts on
 * the storm. Clear zeroes the totals but keeps that handler, so counting goes on.
 */
#include "WeatherTally.h"

#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "haptics/ThunderHaptics.h"
#include "race/LN_PlayerHandler.h"
#include "weather/WipersController.h"

WeatherTally::~WeatherTally() { Follow(nullptr); }

// The handler writes through `this`, so the destructor passes null to take it off before the
// counters are gone.
void WeatherTally::Follow(Weather::ThunderHaptics* thunder) {
  if (thunder_ && handler_) thunder_->struck.RemoveHandler(handler_);
  handler_ = 0;
  thunder_ = thunder;
  if (!thunder) return;
  handler_ = thunder->struck.AddHandler(thunder, [this](const Weather::ThunderHaptics::Strike& strike) {
    ++strikes_;
    // A scheduled thump is the one the phone plays for the strike.
    if (strike.scheduled) ++felt_;
  });
}

void WeatherTally::Sample(const LN_PlayerHandler& player) {
  // The race's storm, looked for until found; a new scene brings its own.
  if (!thunder_) Follow(engine::FindObjectOfType<Weather::ThunderHaptics>());
  // Adds the whole frame: 30 frames of 0.02 s with the wipers running give 0.6 s.
  if (const auto* wipers = player.GetComponentInChildren<WipersController>(); wipers && wipers->IsRunning())
    wiperSeconds_ += engine::Time::deltaTime();
}

void WeatherTally::Clear() {
  wiperSeconds_ = 0;
  strikes_ = felt_ = 0;
}

void WeatherTally::Print(bool rained, bool lightning) const {
  if (rained || wiperSeconds_ > 0)
    std::printf("%s\n", engine::Format("  Wiper time: {0:F1} s", wiperSeconds_).c_str());
  // With lightning on and no strike, the line still appears, with 0 and 0.
  if (lightning || strikes_ > 0)
    std::printf("%s\n", engine::Format("  Lightning strikes: {0}, {1} felt", strikes_, felt_).c_str());
}
