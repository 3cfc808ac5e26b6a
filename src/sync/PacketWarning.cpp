/*
 * Logs the first warning and opens a window of interval_ seconds on the real-time clock. Calls
 * inside the window are only counted; the first call after it logs with that count and opens a new
 * window.
 */
#include "sync/PacketWarning.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

PacketWarning::PacketWarning(std::string prefix, double intervalSeconds)
    : prefix_(std::move(prefix)), interval_(intervalSeconds) {
  // Instances are statics of their readers: each test starts with a fresh budget.
  engine::OnReset([this] {
    warned_ = false;
    nextAt_ = 0;
    suppressed_ = 0;
  });
}

void PacketWarning::Warn(std::string_view what) {
  double now = engine::Time::realtimeSinceStartupAsDouble();
  // warned_ lets the first warning through whatever the clock reads.
  if (warned_ && now < nextAt_) {
    ++suppressed_;
    return;
  }
  std::string message = prefix_ + std::string(what);
  if (suppressed_ > 0) message += engine::Format(" ({0} more dropped since the last warning)", suppressed_);
  engine::Debug::LogWarning(message);
  warned_ = true;
  nextAt_ = now + interval_;
  suppressed_ = 0;
}
