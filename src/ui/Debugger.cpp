/*
 * Samples engine counters while enabled and rewrites a text panel about once a second. OnEnable
 * starts the recorders and OnDisable disposes of them, so each enable begins with new ones. Update
 * counts frames and, when the window closes, passes the count to BuildText, which reads the
 * recorders and adds more lines the higher the mode.
 */
#include "ui/Debugger.h"

#include <algorithm>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

using engine::Format;
using engine::render::FrameTimeRecorder;

Debugger::DebugMode Debugger::debugMode = Debugger::DebugMode::MoreDetails;

namespace {

// Puts the static mode back to its default on an engine reset, as no instance owns it.
const bool registered = engine::OnReset([] { Debugger::debugMode = Debugger::DebugMode::MoreDetails; });

constexpr int kFrameSamples = 15;
// Scales nanoseconds to milliseconds: 16600000 becomes 16.6.
constexpr double kMs = 1e-6;

double AverageMs(const FrameTimeRecorder& recorder, float& maxLagMs) {
  float maxLag = 0;
  double average = Debugger::GetRecorderFrameAverage(recorder, maxLag);
  maxLagMs = static_cast<float>(maxLag * kMs);
  return average * kMs;
}

}  // namespace

void Debugger::OnEnable() {
  _systemMemoryRec = FrameTimeRecorder::StartNew("System Used Memory", 1);
  _mainThreadTotalRec = FrameTimeRecorder::StartNew("CPU Total Frame Time", kFrameSamples);
  _mainThreadRec = FrameTimeRecorder::StartNew("CPU Main Thread Frame Time", kFrameSamples);
  _presentRec = FrameTimeRecorder::StartNew("CPU Main Thread Present Wait Time", kFrameSamples);
  _renderThreadRec = FrameTimeRecorder::StartNew("CPU Render Thread Frame Time", kFrameSamples);
  _gpuRec = FrameTimeRecorder::StartNew("GPU Frame Time", kFrameSamples);
  _drawCallsRec = FrameTimeRecorder::StartNew("Draw Calls Count", 1);
  _trianglesRec = FrameTimeRecorder::StartNew("Triangles Count", 1);
  _verticesRec = FrameTimeRecorder::StartNew("Vertices Count", 1);
  _setPassCallsRec = FrameTimeRecorder::StartNew("SetPass Calls Count", 1);
}

void Debugger::OnDisable() {
  // Listing addresses makes Dispose act on the members themselves, not on copies.
  for (auto* recorder : {&_systemMemoryRec, &_mainThreadTotalRec, &_mainThreadRec, &_presentRec, &_renderThreadRec,
                         &_gpuRec, &_drawCallsRec, &_trianglesRec, &_verticesRec, &_setPassCallsRec})
    recorder->Dispose();
}

void Debugger::Update() {
  // Tested before this frame is added, so the window closes on the first update after a full
  // second has built up. Any excess is dropped with the reset, so the count may cover slightly
  // more than one second. In Off mode the text is empty, which clears the panel.
  if (_time >= 1.0f) {
    if (_text) _text->SetText(BuildText(debugMode, _count));
    _count = 0;
    _time = 0;
  }
  _time += engine::Time::unscaledDeltaTime();
  _count += 1;
}

std::string Debugger::BuildText(DebugMode mode, int fps) const {
  if (mode == DebugMode::Off) return "";
  std::string text = Format("Fps: {0}\n", fps);
  if (mode == DebugMode::FpsOnly) return text;
  // Divides by 1024 * 1024, dropping the fraction.
  const long long ramMb = _systemMemoryRec.LastValue() / 1048576;
  float totalLag = 0;
  const double total = AverageMs(_mainThreadTotalRec, totalLag);
  if (mode == DebugMode::Details) {
    return text + Format("RAM: {0} MB\n", ramMb) + Format("Frame Time: {0:F2} ms\n", total) +
           Format("Max Lag: {0:F3} ms\n", totalLag);
  }
  float unused = 0;
  text += Format("RAM: {0} MB", ramMb) + "\n" + Format("CPU Total: {0:F2} ms\n", total) +
          Format("Max Lag: {0:F3} ms\n", totalLag);
  text += Format("Main Thread: {0:F3} ms\n", AverageMs(_mainThreadRec, unused));
  text += Format("Main Thread Present Wait: {0:F3} ms\n", AverageMs(_presentRec, unused));
  text += Format("Render Thread: {0:F3} ms\n", AverageMs(_renderThreadRec, unused));
  text += Format("GPU Time: {0:F3} ms\n", AverageMs(_gpuRec, unused));
  text += Format("Draw Calls: {0}\n", static_cast<long long>(_drawCallsRec.LastValue()));
  text += Format("SetPass Calls: {0}\n", static_cast<long long>(_setPassCallsRec.LastValue()));
  text += Format("Triangles Count: {0}\n", static_cast<long long>(_trianglesRec.LastValue()));
  return text;
}

double Debugger::GetRecorderFrameAverage(const FrameTimeRecorder& recorder, float& maxLag) {
  maxLag = 0;
  const int n = recorder.capacity();
  if (n == 0) return 0;
  std::vector<std::int64_t> samples(static_cast<size_t>(n), 0);
  recorder.CopyTo(samples);
  double sum = 0;
  for (std::int64_t value : samples) sum += static_cast<double>(value);
  // Stops short of the last slot: samples 10, 40, 10 give a mean of 20 and a lag of 40, while 10,
  // 10, 40 give the same mean but a lag of 10. A capacity of 1 leaves the lag at 0.
  for (int i = 0; i + 1 < n; ++i) maxLag = std::max(maxLag, static_cast<float>(samples[static_cast<size_t>(i)]));
  return sum / n;
}
