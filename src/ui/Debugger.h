#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/FrameTimeRecorder.h"
#include "engine/ui/Text.h"

/// The developer statistics panel: frame rate, memory, frame times and draw counts from the profiler.
class Debugger : public engine::MonoBehaviour {
 public:
  enum class DebugMode { Off = 0, FpsOnly = 1, Details = 2, MoreDetails = 3 };
  static DebugMode debugMode;

  engine::Ref<engine::Text> _text;
  int _count = 0;
  float _time = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// The mean of the recorder's whole capacity (unfilled slots count as 0); `maxLag` is the
  /// largest of all but the newest sample.
  static double GetRecorderFrameAverage(const engine::render::FrameTimeRecorder& recorder, float& maxLag);
  /// The panel text for the mode with `fps` frames in the last window.
  std::string BuildText(DebugMode mode, int fps) const;

 private:
  engine::render::FrameTimeRecorder _systemMemoryRec, _mainThreadTotalRec, _mainThreadRec, _presentRec,
      _renderThreadRec, _gpuRec, _drawCallsRec, _trianglesRec, _verticesRec, _setPassCallsRec;
};
