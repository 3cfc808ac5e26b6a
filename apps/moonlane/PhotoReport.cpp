/*
 * Watches the drone's photo taker frame by frame and keeps one entry for each capture that left a
 * new file. Sample notes the time and the look when a capture begins and, on the first frame after
 * it ends, compares the saved file's name with the last known one. Print writes the entries out
 * and clears them.
 */
#include "PhotoReport.h"

#include <cstdio>

#include "drone/DroneFilters.h"
#include "drone/DroneManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "photo/HighResPhotoTaker.h"

namespace {

using Corvane::Drone::DroneManager;
using Corvane::Drone::PostFX::DroneFilters;
using Corvane::Drone::PostFX::HighResPhotoTaker;

std::string LookNow() {
  DroneManager* manager = DroneManager::instance();
  const DroneFilters* filters = manager ? manager->gameObject()->GetComponent<DroneFilters>() : nullptr;
  return filters ? filters->LabelOf(filters->Filter()) : "Off";
}

}  // namespace

void PhotoReport::Sample() {
  auto* taker = engine::FindObjectOfType<HighResPhotoTaker>();
  if (!taker) return;
  // The clock the capture does not slow down.
  const double now = engine::Time::unscaledTimeAsDouble();
  if (taker->IsCapturing() && !capturing_) {
    capturing_ = true;
    startedAt_ = now;
    look_ = LookNow();
    // Still empty means no saved photo has been sampled yet. The file that exists now becomes the
    // baseline, so it is not mistaken for the result of this capture.
    if (last_.empty()) last_ = taker->LastSaved().fileName;
  }
  if (taker->IsCapturing()) return;
  const HighResPhotoTaker::SavedPhoto& saved = taker->LastSaved();
  // An unchanged name means that the capture ended without a new file, and no entry is made.
  if (capturing_ && !saved.fileName.empty() && saved.fileName != last_)
    photos_.push_back({saved.fileName, look_, saved.width, saved.height, saved.bytes, now - startedAt_});
  if (!saved.fileName.empty()) last_ = saved.fileName;
  capturing_ = false;
}

void PhotoReport::Print() {
  for (const Photo& photo : photos_)
    std::printf("%s\n", engine::Format("  Photo: {0}, {1}x{2} pixels, {3} bytes, look \"{4}\", took {5:F1} s", photo.file,
                                       photo.width, photo.height, static_cast<long long>(photo.bytes), photo.look,
                                       photo.seconds)
                            .c_str());
  photos_.clear();
  capturing_ = false;
}
