/*
 * Encodes a shot's pixels on a worker, then passes the photo to the gallery and to listeners.
 * Encode prepares the logo stamp, schedules an EncodeJob and checks its done flag once a frame
 * until the time limit. A job that finished without an image gets one more try on the main thread.
 * Deliver saves the bytes and, if anyone listens, builds a texture from the same pixel buffer the
 * encoder was given.
 */
#include <atomic>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobsUtility.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DeviceClock.h"
#include "photo/GallerySaver.h"
#include "photo/HighResPhotoTaker.h"
#include "photo/PhotoWatermark.h"

// Stamping and encoding on a worker, then the file to the gallery and the photo to listeners.
namespace Corvane::Drone::PostFX {

namespace {

float Now() { return engine::Time::realtimeSinceStartup(); }

// One switch shared by all takers, not a setting of a single component.
bool encodeWaitsForWorker = false;
const bool registered = engine::OnReset([] { encodeWaitsForWorker = false; });

// Everything the worker touches, owned jointly with it: a worker left to finish after the time
// limit writes only into memory it still holds.
struct EncodeJob {
  std::shared_ptr<PhotoEncoder> encoder;
  std::string error;
  std::atomic<bool> done{false};
};

// The message of the innermost exception of a nested chain.
std::string InnermostMessage(std::exception_ptr error) {
  std::string message;
  while (error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      message = e.what();
      try {
        // Throws the wrapped exception if there is one, which becomes the next round's error;
        // otherwise the loop ends. A "save failed" that wraps "disk full" therefore yields "disk
        // full".
        std::rethrow_if_nested(e);
        error = nullptr;
      } catch (...) {
        error = std::current_exception();
      }
    } catch (...) {
      message = "unknown error";
      error = nullptr;
    }
  }
  return message;
}

}  // namespace

void HighResPhotoTaker::SetEncodeWaitsForWorker(bool wait) { encodeWaitsForWorker = wait; }

engine::Routine HighResPhotoTaker::Encode(std::shared_ptr<std::vector<uint8_t>> pixels, int width, int height) {
  // Stays null when the watermark is off or has no settings, and the encoder is then given no
  // stamp.
  std::shared_ptr<const PhotoStamp> stamp;
  if (watermarkEnabled && watermark) {
    // Made for the first stamped photo and kept for later ones until OnDestroy disposes of it.
    if (!_watermark) _watermark = std::make_unique<PhotoWatermark>(transform());
    stamp = _watermark->Prepare(width, height, *watermark);
  }
  auto job = std::make_shared<EncodeJob>();
  job->encoder = std::make_shared<PhotoEncoder>(pixels, stamp, width, height, format == PhotoFormat::Png, jpgQuality);
  // A single range of one item, so one worker does the whole encode. The lambda holds the job and
  // not the taker, so it can finish after this component is gone.
  const engine::jobs::JobHandle handle = engine::jobs::JobsUtility::ScheduleParallelForRanges(1, 1, [job](int, int) {
    try {
      job->encoder->Run();
    } catch (...) {
      job->error = InnermostMessage(std::current_exception());
    }
    // Set after success and failure alike, or Encode would wait out the full limit. The release
    // store pairs with the acquire loads below, making the error and the encoder's result visible
    // once done reads true.
    job->done.store(true, std::memory_order_release);
  });
  engine::jobs::JobHandle::ScheduleBatchedJobs();

  if (encodeWaitsForWorker) {
    // Still on the worker, but done by a fixed frame whatever the machine's speed.
    co_yield nullptr;
    handle.Complete();
  }
  // The limit counts from here in real seconds. After the fixed wait above, done is already set
  // and the loop ends without yielding.
  const float deadline = Now() + StageTimeoutSeconds;
  while (!job->done.load(std::memory_order_acquire) && Now() < deadline) co_yield nullptr;
  // Asked again because the loop also ends on the deadline. There is no retry here: the worker may
  // still be using the encoder.
  if (!job->done.load(std::memory_order_acquire)) {
    engine::Debug::LogError("[HighResPhotoTaker] Encode still running after " +
                            engine::Format("{0}s, abandoning the photo.", StageTimeoutSeconds));
    co_return;
  }
  // The worker has finished with the encoder, so it can be read and run again here without a lock.
  PhotoEncoder& encoder = *job->encoder;
  if (!encoder.Bytes()) {
    engine::Debug::LogWarning("[HighResPhotoTaker] Background encode did not produce an image (" +
                              (job->error.empty() ? std::string("no result") : job->error) +
                              "), retrying on the main thread.");
    // A second failure is not logged from the exception; the check for bytes below reports it.
    try {
      encoder.Run();
    } catch (const std::exception&) {
    }
    if (!encoder.Bytes()) {
      engine::Debug::LogError("[HighResPhotoTaker] The photo could not be encoded, no photo saved.");
      co_return;
    }
  }
  Deliver(encoder, *pixels, width, height);
}

void HighResPhotoTaker::Deliver(const PhotoEncoder& encoder, const std::vector<uint8_t>& pixels, int width,
                                int height) {
  // The encoder must hold a result, which Encode has checked before calling.
  const std::vector<uint8_t>& bytes = *encoder.Bytes();
  if (saveToGallery && !bytes.empty()) {
    const bool png = format == PhotoFormat::Png;
    const std::string name = PhotoEncoder::FileName(fileNamePrefix, engine::services::DeviceClock::Now(), png);
    // A refused save leaves the previous _lastSaved in place, and listeners still get the photo.
    if (GallerySaver::Save(bytes, name, PhotoEncoder::MimeType(png), albumName))
      _lastSaved = SavedPhoto{name, width, height, bytes.size()};
  }
  // Spares the full-size copy when nobody listens: 3840 by 2160 is 8,294,400 pixels, about 33 MB
  // at four bytes each.
  if (OnPhotoTaken.empty()) return;
  // A temporary texture of the stamped photo, gone as soon as the handlers return.
  auto texture = std::make_unique<engine::render::Texture2D>(width, height, false);
  std::vector<engine::Color32> colors(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Pixel i starts at byte i * 4, so pixel 2 reads bytes 8 to 11. The buffer must hold width *
  // height * 4 bytes.
  for (std::size_t i = 0; i < colors.size(); ++i)
    colors[i] = engine::Color32(pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2], pixels[i * 4 + 3]);
  texture->SetPixels32(colors);
  texture->Apply();
  // A throwing handler is logged and goes no further, so Encode still ends normally and the
  // texture is still destroyed.
  try {
    OnPhotoTaken.Raise(*texture);
  } catch (...) {
    engine::Debug::LogException(std::current_exception());
  }
}

}  // namespace Corvane::Drone::PostFX
