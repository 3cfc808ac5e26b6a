#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"

/// The process-wide flags for a clean picture: photo (record) mode and drone mode. Both start
/// off and are never stored.
class RecordMode : public engine::MonoBehaviour {
 public:
  /// Raised after IsRecording changed.
  static engine::StaticEvent<> OnChange;
  /// On while the drone camera flies; set by the drone and raises nothing.
  static bool IsDroneEnabled;

  static bool IsRecording() { return isRecording; }
  /// Raises OnChange only when the value changes.
  static void SetMode(bool state);

  /// Button entries of a record-mode component placed in the scene.
  void SetRecordMode(bool state) { SetMode(state); }
  void ChangeMode() { SetMode(!isRecording); }

 private:
  static bool isRecording;
  static const bool registered;
};
