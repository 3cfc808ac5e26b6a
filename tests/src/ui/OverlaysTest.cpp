/*
 * Checks the on-screen diagnostics by feeding them frames of a chosen length and reading back the
 * label each one writes. WithLabel builds an overlay together with its Text, and Second plays
 * about one second of frames, so a test states a frame rate and then looks at the label or at the
 * counters behind it. Quality level, time scale, FpsCounter::debugMode and the recorder counters
 * are static state, set before the frames that depend on them.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/render/FrameTimeRecorder.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "ui/DebugSingletone.h"
#include "ui/Debugger.h"
#include "ui/FpsCounter.h"
#include "ui/PerformanceWarner.h"

using engine::GameObject;
using engine::render::FrameTimeRecorder;
using engine::render::QualitySettings;

namespace {

// The builder stores the label through the member pointer, so one helper serves overlays whose
// label fields have different names. The field is filled by the time the instance is returned.
template <class T>
T* WithLabel(const char* name, engine::Ref<engine::Text> T::*field) {
  return engine::InstantiateAs<T>(engine::Prefab{name, [field](GameObject& root) {
    auto* component = root.AddComponent<T>();
    component->*field = root.AddComponent<engine::Text>();
  }});
}

class OverlaysTest : public test::EngineTest {
 protected:
  // One second at the frame rate.
  void Second(int fps) {
    for (int i = 0; i < fps; ++i) harness.Step(1.0f / static_cast<float>(fps));
  }
};

TEST_F(OverlaysTest, FpsLabelCountsScaledSecondsAndEmptiesWhenOff) {
  auto* counter = WithLabel<FpsCounter>("Fps", &FpsCounter::text);
  counter->text->SetText("stale");
  harness.Step();
  EXPECT_EQ(counter->text->text(), "");

  FpsCounter::debugMode = true;
  // 1/32 is exact in binary, so these 32 frames add up to one second without rounding. The label
  // still waits for the following frame before it shows the count.
  Second(32);
  EXPECT_EQ(counter->text->text(), "");
  harness.Step(1.0f / 32);
  EXPECT_EQ(counter->text->text(), "FPS: 32");

  // At time scale 0 the 120 frames add no scaled time, so the placeholder text must survive them.
  engine::Time::SetTimeScale(0);
  counter->text->SetText("paused");
  harness.StepFrames(120);
  EXPECT_EQ(counter->text->text(), "paused");
  FpsCounter::debugMode = false;
  harness.Step();
  EXPECT_EQ(counter->text->text(), "");
}

TEST_F(OverlaysTest, KeepersHoldOneInstanceAcrossScenes) {
  auto* first = GameObject::Create("Debug")->AddComponent<DebugSingletone>();
  // Held through a Ref because the second keeper is destroyed during the step; the Ref then tests
  // false, where a raw pointer would dangle.
  engine::Ref<DebugSingletone> copy(GameObject::Create("Debug")->AddComponent<DebugSingletone>());
  harness.Step();
  EXPECT_EQ(DebugSingletone::Instance(), first);
  EXPECT_FALSE(copy);
}

TEST_F(OverlaysTest, WarnerNeedsThreeNetSlowSecondsAndNeverWarnsAtTheLowestTier) {
  QualitySettings::SetQualityLevel(2);
  auto* warner = WithLabel<PerformanceWarner>("Warner", &PerformanceWarner::_text);
  Second(20);
  Second(20);
  Second(20);
  EXPECT_EQ(warner->_text->text(), "");
  Second(20);
  EXPECT_EQ(warner->_lowPerformanceTime, 3);
  const std::string warning = warner->_text->text();
  // rfind with position 0 matches only at the start, so this is a prefix check that leaves the
  // measured rate open.
  EXPECT_EQ(warning.rfind("<size=150%>FPS: ", 0), 0u) << warning;
  EXPECT_NE(warning.find("\n<size=100%>"), std::string::npos) << warning;

  auto* alternating = WithLabel<PerformanceWarner>("Alternating", &PerformanceWarner::_text);
  // A fast second takes back what a slow one added, so the count ends at 1 or 0, short of the
  // three that bring up the warning.
  for (int i = 0; i < 6; ++i) Second(i % 2 == 0 ? 20 : 60);
  EXPECT_LE(alternating->_lowPerformanceTime, 1);
  EXPECT_EQ(alternating->_text->text(), "");

  QualitySettings::SetQualityLevel(0);
  auto* lowest = WithLabel<PerformanceWarner>("Lowest", &PerformanceWarner::_text);
  for (int i = 0; i < 5; ++i) Second(10);
  EXPECT_EQ(lowest->_lowPerformanceTime, 0);
  EXPECT_EQ(lowest->_text->text(), "");
}

TEST_F(OverlaysTest, WarnerCountsAtMostTenSlowSeconds) {
  QualitySettings::SetQualityLevel(3);
  auto* warner = WithLabel<PerformanceWarner>("Warner", &PerformanceWarner::_text);
  // Fifteen slow seconds stop at 10, which bounds the recovery: the warning outlasts eight fast
  // seconds and goes with the ninth.
  for (int i = 0; i < 15; ++i) Second(10);
  EXPECT_EQ(warner->_lowPerformanceTime, 10);
  for (int i = 0; i < 8; ++i) Second(60);
  EXPECT_NE(warner->_text->text(), "");
  Second(60);
  EXPECT_EQ(warner->_text->text(), "");
}

TEST_F(OverlaysTest, RecorderAverageCountsEmptySlotsAndLagSkipsTheNewest) {
  auto single = FrameTimeRecorder::StartNew("GPU Frame Time", 1);
  auto three = FrameTimeRecorder::StartNew("GPU Frame Time", 3);
  FrameTimeRecorder::SetCounterValue("GPU Frame Time", 9);
  harness.Step();
  FrameTimeRecorder::SetCounterValue("GPU Frame Time", 3);
  harness.Step();
  // Starts at -1 so that a lag of 0 can only have been written by the call.
  float lag = -1;
  EXPECT_EQ(Debugger::GetRecorderFrameAverage(single, lag), 3.0);
  EXPECT_EQ(lag, 0);
  // The three slots hold 9, 3 and an unused 0, so the average is 12 / 3 = 4. The lag is the
  // largest value once the newest, 3, is left out; with a single slot nothing remains, hence the 0
  // above.
  EXPECT_EQ(Debugger::GetRecorderFrameAverage(three, lag), 4.0);
  EXPECT_EQ(lag, 9);
  EXPECT_EQ(Debugger::GetRecorderFrameAverage(FrameTimeRecorder(), lag), 0.0);
  single.Dispose();
  three.Dispose();
}

TEST_F(OverlaysTest, StatisticsPanelShowsEachModeAndReleasesItsRecorders) {
  auto* panel = WithLabel<Debugger>("Stats", &Debugger::_text);
  // The 1000 bytes over 512 MB must not show in the whole-megabyte figure.
  FrameTimeRecorder::SetCounterValue("System Used Memory", 512LL * 1048576 + 1000);
  FrameTimeRecorder::SetCounterValue("Draw Calls Count", 87);
  for (int i = 0; i < 25; ++i) harness.Step(0.05f);
  EXPECT_EQ(panel->BuildText(Debugger::DebugMode::Off, 20), "");
  EXPECT_EQ(panel->BuildText(Debugger::DebugMode::FpsOnly, 20), "Fps: 20\n");
  EXPECT_EQ(panel->BuildText(Debugger::DebugMode::Details, 20),
            "Fps: 20\nRAM: 512 MB\nFrame Time: 50.00 ms\nMax Lag: 50.000 ms\n");
  const std::string more = panel->BuildText(Debugger::DebugMode::MoreDetails, 20);
  EXPECT_EQ(more.rfind("Fps: 20\nRAM: 512 MB\nCPU Total: 50.00 ms\nMax Lag: 50.000 ms\nMain Thread: 50.000 ms\n", 0), 0u)
      << more;
  EXPECT_NE(more.find("Draw Calls: 87\nSetPass Calls: 0\nTriangles Count: 0\n"), std::string::npos) << more;
  // Only the first digit is pinned, since the panel measures this rate itself, while BuildText was
  // handed 20.
  EXPECT_EQ(panel->_text->text().rfind("Fps: 2", 0), 0u) << panel->_text->text();

  panel->SetEnabled(false);
  EXPECT_EQ(FrameTimeRecorder::activeCount(), 0);
}

}  // namespace
