/*
 * Follows haptic requests through the Android provider down to the timings, amplitudes, repeat
 * index and usage that AndroidVibrator records. Installing a device and then the provider probes
 * the device and picks a tier, which decides the form of everything sent afterwards. The probe
 * holds for the whole run, so tests with several devices call Restart() between them. One-shots
 * and the loop share one motor: a one-shot played over a loop carries the loop's cycle with it,
 * and loop changes wait for it to end. Many checks therefore depend on the exact time moved by
 * harness.Step().
 */
#include "haptics/MobileHapticsProvider.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "engine/data/DataPaths.h"
#include "engine/services/AndroidJavaBridge.h"
#include "engine/services/AndroidJavaException.h"
#include "engine/services/AndroidVibrator.h"
#include "haptics/HapticEffect.h"
#include "haptics/HapticLibrary.h"
#include "haptics/HapticLoop.h"
#include "haptics/HapticPattern.h"
#include "haptics/Haptics.h"
#include "haptics/HapticsSettings.h"
#include "support/EngineTest.h"

namespace {

using Corvane::HapticEffect;
using Corvane::HapticLibrary;
using Corvane::HapticLoop;
using Corvane::Haptics;
using Corvane::MobileHapticsProvider;
using engine::AndroidVibrator;
using engine::Vibration;
using Kind = Vibration::Kind;
using Tier = MobileHapticsProvider::Tier;
using Longs = std::vector<std::int64_t>;
using Ints = std::vector<std::int32_t>;

class MobileHapticsProviderTest : public test::EngineTest {
 protected:
  // The device has to be in place first, because the provider probes it during Install() and keeps
  // the result.
  void Install(const engine::VibratorDevice& device) {
    AndroidVibrator::Install(device);
    MobileHapticsProvider::Install();
  }
  // A reference to the live list, so it shows vibrations sent later as well.
  static const std::vector<Vibration>& Sent() { return AndroidVibrator::Vibrations(); }
  // Wraps the library's own pattern object, not a copy, so an edit to that pattern reaches the
  // effects made here.
  static std::shared_ptr<HapticEffect> Effect(Haptics::Effect effect, float strength) {
    return std::make_shared<HapticEffect>(HapticLibrary::Pattern(effect), strength, 0.0f);
  }
};

// The amplitude flag counts only from Android 8 (API 26): the API 25 device has it set and still
// gets Legacy. Above that the flag decides between OnOff and Waveform, and envelope support
// changes the report but not the tier. A device without a vibrator gets no tier and leaves Haptics
// without a provider.
TEST_F(MobileHapticsProviderTest, TheProbePicksTheTierTheDeviceSupports) {
  const struct {
    engine::VibratorDevice device;
    Tier tier;
    const char* capabilities;
    const char* usage;
  } table[] = {
      {{25, true, true, false}, Tier::Legacy,
       "Android API 25, vibrator yes, amplitude control n/a below Android 8, envelope effects n/a below Android 16, "
       "tier Legacy, touch usage n/a below Android 13",
       "n/a below Android 13"},
      {{30, true, false, false}, Tier::OnOff,
       "Android API 30, vibrator yes, amplitude control no, envelope effects n/a below Android 16, tier OnOff, touch "
       "usage n/a below Android 13",
       "n/a below Android 13"},
      {{34, true, true, false}, Tier::Waveform,
       "Android API 34, vibrator yes, amplitude control yes, envelope effects n/a below Android 16, tier Waveform, "
       "touch usage yes",
       "touch"},
      {{36, true, true, true}, Tier::Waveform,
       "Android API 36, vibrator yes, amplitude control yes, envelope effects yes (unused), tier Waveform, touch usage "
       "yes",
       "touch"},
      {{34, false, true, false}, Tier::None, "Android API 34, vibrator no", "default usage"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.capabilities);
    // Without a new run the tier probed for the previous row would still hold.
    Restart();
    Install(row.device);
    EXPECT_EQ(MobileHapticsProvider::CurrentTier(), row.tier);
    EXPECT_EQ(MobileHapticsProvider::Capabilities(), row.capabilities);
    EXPECT_TRUE(log().Contains(engine::LogType::Log, std::string("[Haptics] ") + row.capabilities));
    EXPECT_EQ(MobileHapticsProvider::UsageName(), row.usage);
    EXPECT_EQ(Haptics::Provider() != nullptr, row.tier != Tier::None);
  }
}

TEST_F(MobileHapticsProviderTest, AFailedProbeLeavesNoProvider) {
  // No vibrator was installed before this call, so the probe fails; that ends in a warning and not
  // in an error for the caller.
  MobileHapticsProvider::Install();
  EXPECT_EQ(MobileHapticsProvider::CurrentTier(), Tier::None);
  EXPECT_FALSE(Haptics::Provider());
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "[Haptics] No vibrator on this device: "));
  EXPECT_EQ(MobileHapticsProvider::Capabilities(), "no haptics provider (editor or desktop)");
  // A vibrator that turns up after the failed probe is ignored for the rest of the run.
  AndroidVibrator::Install({});
  MobileHapticsProvider::EnsureAndroid();
  EXPECT_EQ(MobileHapticsProvider::CurrentTier(), Tier::None) << "the probe is not retried";
}

TEST_F(MobileHapticsProviderTest, TouchUsageFollowsTheSettingsAsset) {
  {
    std::ofstream(dataDir() / "HapticsSettings.json") << R"({"androidTouchUsage":false})";
  }
  engine::DataPaths::SetAssetsDir(dataDir());
  // API 33 is Android 13, the first level with touch usage, so the default usage reported here can
  // only come from the asset.
  Install({33, true, true, false});
  EXPECT_EQ(MobileHapticsProvider::UsageName(), "default usage");
  MobileHapticsProvider::PlayAndroid(Effect(Haptics::Effect::Click, 1));
  ASSERT_EQ(Sent().size(), 1u);
  // -1 means no usage went with the vibration; where touch usage applies, the tables below expect
  // 18.
  EXPECT_EQ(Sent()[0].usage, -1);
  MobileHapticsProvider::SetTouchUsage(true);
  EXPECT_EQ(MobileHapticsProvider::UsageName(), "touch");
}

// One double click in the form of each tier: two pulses of 16 ms with 74 ms between them. Legacy
// patterns start with an off time, hence the leading 0, and have no amplitudes. OnOff can only use
// full strength, 255, where Waveform sends 204. The first number of each expected entry is not
// compared.
TEST_F(MobileHapticsProviderTest, OneShotsOnEachTier) {
  const struct {
    engine::VibratorDevice device;
    Vibration expected;
  } table[] = {
      {{25, true, true, false}, {0, Kind::Pattern, {0, 16, 74, 16}, {}, -1, -1}},
      {{30, true, false, false}, {0, Kind::Waveform, {16, 74, 16}, {255, 0, 255}, -1, -1}},
      {{34, true, true, false}, {0, Kind::Waveform, {16, 74, 16}, {204, 0, 204}, -1, 18}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.device.apiLevel);
    Restart();
    Install(row.device);
    // 16 + 74 + 16 = 106 ms of vibration, and 15 ms are added before the motor counts as free.
    EXPECT_FLOAT_EQ(MobileHapticsProvider::PlayAndroid(Effect(Haptics::Effect::DoubleClick, 1)), 0.106f + 0.015f);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].kind, row.expected.kind);
    EXPECT_EQ(Sent()[0].timings, row.expected.timings);
    EXPECT_EQ(Sent()[0].amplitudes, row.expected.amplitudes);
    EXPECT_EQ(Sent()[0].repeat, -1);
    EXPECT_EQ(Sent()[0].usage, row.expected.usage);
  }
}

// Strength is rounded to a whole percent for the cache, so 0.804 and 0.796 share the entry for 80.
// A full click has amplitude 204: the first play builds 204 × 0.804 = 164, and the second reuses
// it where its own value would be 162.
TEST_F(MobileHapticsProviderTest, EntriesAreCachedPerPatternAndStrengthPercent) {
  Install({34, true, true, false});
  MobileHapticsProvider::SetLogPlays(true);
  const int before = engine::AndroidJavaBridge::LiveObjects();
  MobileHapticsProvider::PlayAndroid(Effect(Haptics::Effect::Click, 0.804f));
  MobileHapticsProvider::PlayAndroid(Effect(Haptics::Effect::Click, 0.796f));
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Sent()[1].amplitudes, Sent()[0].amplitudes) << "both 80 %: the entry built at 0.804";
  EXPECT_EQ(Sent()[0].amplitudes, (Ints{164}));
  EXPECT_EQ(engine::AndroidJavaBridge::LiveObjects(), before + 1) << "one Android effect kept";
  EXPECT_TRUE(log().Contains("[Haptics] Click ×0.80 → 16@164, 16 ms (Waveform, touch)"));

  auto pattern = HapticLibrary::Pattern(Haptics::Effect::Click);
  // Changes the shared pattern in place, so the next play asks for the same pattern at the same 80
  // % but must not get the old entry. The new amplitude is 0.4 × 0.8 × 255 = 81.6, sent as 82.
  pattern->notes[0].intensity = 0.4f;
  pattern->Validate();
  MobileHapticsProvider::PlayAndroid(Effect(Haptics::Effect::Click, 0.8f));
  EXPECT_EQ(Sent().back().amplitudes, (Ints{82})) << "rebuilt after the edit";
  // Still one object above the start: the rebuilt effect replaced the old one, which would
  // otherwise stay alive on the Java side.
  EXPECT_EQ(engine::AndroidJavaBridge::LiveObjects(), before + 1) << "the stale effect was released";
}

TEST_F(MobileHapticsProviderTest, NothingToPlayAndFailuresReportNoBusyTime) {
  Install({34, true, true, false});
  MobileHapticsProvider::SetLogPlays(true);
  auto faint = std::make_shared<Corvane::HapticPattern>();
  faint->name = "Faint";
  // An intensity of 0.01 is too weak to be sent, so the pattern comes out empty.
  faint->notes = {Corvane::HapticNote::Transient(0, 0.01f, 1)};
  EXPECT_EQ(MobileHapticsProvider::PlayAndroid(std::make_shared<HapticEffect>(faint, 1.0f, 0.0f)), 0);
  EXPECT_TRUE(log().Contains("[Haptics] Faint ×1.00 → nothing to play (Waveform, touch)"));
  EXPECT_TRUE(Sent().empty());

  // Replaces the vibrate method with one that throws. PlayAndroid() has to catch it and return 0,
  // so that later plays are not held back by a vibration that never started.
  engine::AndroidJavaBridge::RegisterMethod(AndroidVibrator::VibratorClass, "vibrate",
                                            [](engine::JavaObject, const std::vector<engine::JavaValue>&) -> engine::JavaValue {
                                              throw engine::AndroidJavaException("android.os.DeadObjectException");
                                            });
  EXPECT_EQ(MobileHapticsProvider::PlayAndroid(Effect(Haptics::Effect::Click, 1)), 0);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning, "[Haptics] Vibration failed: android.os.DeadObjectException"));
}

TEST_F(MobileHapticsProviderTest, TheLoopRestartsOnlyForChangesAboveTheHysteresis) {
  Install({34, true, true, false});
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.5f, 0.5f, 20));
  // 20 Hz gives a period of 50 ms, here 18 on and 32 off, and level 0.5 gives 0.5 × 255, rounded
  // up to 128.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].timings, (Longs{18, 32}));
  EXPECT_EQ(Sent()[0].amplitudes, (Ints{128, 0}));
  EXPECT_EQ(Sent()[0].repeat, 0);

  // Gets past the 0.1 s that must lie between two starts, so only the size of the change can hold
  // the next calls back.
  harness.Step(0.2f);
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.53f, 0.5f, 20));
  EXPECT_EQ(Sent().size(), 1u) << "0.3 of a step: kept";
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.5f, 0.6f, 20.5f));
  EXPECT_EQ(Sent().size(), 1u) << "sharpness 0.1 and rate 0.4 steps: kept";

  // 0.57 is 0.7 of a step: a restart, but only near a period boundary (50 ms) or after 0.06 s.
  harness.Step(0.02f);  // 220 ms after the start: 20 ms into a period
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.57f, 0.5f, 20));
  EXPECT_EQ(Sent().size(), 1u);
  harness.Step(0.028f);  // 248 ms: 2 ms before a boundary
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.57f, 0.5f, 20));
  ASSERT_EQ(Sent().size(), 2u);
  // 0.57 × 255 = 145, so the new level was taken over at the boundary.
  EXPECT_EQ(Sent()[1].amplitudes, (Ints{145, 0}));

  // Exactly one period after the restart, yet the minimum gap between starts counts before the
  // boundary does.
  harness.Step(0.05f);
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.9f, 0.5f, 20));
  EXPECT_EQ(Sent().size(), 2u) << "less than 0.1 s since the last start";
  harness.Step(0.05f);
  // 161 ms after the last start: the gap is over, but this is 11 ms into a period. The 0.06 s wait
  // begins with the call below, not with the one refused at 50 ms, which would have run out by
  // now.
  harness.Step(0.061f);
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.9f, 0.5f, 20));
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.9f, 0.5f, 20));
  EXPECT_EQ(Sent().size(), 2u) << "waiting for a boundary";
  // 222 ms is not near a boundary either, so this restart comes from the wait alone, 61 ms against
  // 60.
  harness.Step(0.061f);
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.9f, 0.5f, 20));
  EXPECT_EQ(Sent().size(), 3u) << "waited long enough";
}

TEST_F(MobileHapticsProviderTest, FastLoopsAreCappedAtTheMaximumRate) {
  Install({34, true, true, false});
  MobileHapticsProvider::SetLogPlays(true);
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.5f, 1, 40));
  // At 25.4 Hz a period lasts 39.4 ms, sent in whole milliseconds as 10 on and 29 off.
  EXPECT_TRUE(log().Contains("[Haptics] loop 25.4 Hz: 10@128 29@0 (touch)"));
}

// A new vibration replaces the running one, so the one-shot has to bring the loop along. After the
// 16 ms click comes the off part and then the on part of the cycle, which keeps the click apart
// from the next pulse. repeat points past the click, at index 1, so that only the cycle repeats.
// The Legacy form has its leading 0 as well and repeats from index 2.
TEST_F(MobileHapticsProviderTest, AOneShotOverTheLoopReturnsToTheLoopCycle) {
  const struct {
    engine::VibratorDevice device;
    Vibration loop, oneShot;
  } table[] = {
      {{34, true, true, false}, {0, Kind::Waveform, {18, 32}, {128, 0}, 0, 18},
       {0, Kind::Waveform, {16, 32, 18}, {204, 0, 128}, 1, 18}},
      {{30, true, false, false}, {0, Kind::Waveform, {12, 38}, {100, 0}, 0, -1},
       {0, Kind::Waveform, {16, 38, 12}, {255, 0, 100}, 1, -1}},
      {{25, true, true, false}, {0, Kind::Pattern, {38, 12}, {}, 0, -1}, {0, Kind::Pattern, {0, 16, 38, 12}, {}, 2, -1}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.device.apiLevel);
    Restart();
    Install(row.device);
    MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.5f, 0.5f, 20));
    const float busy = MobileHapticsProvider::PlayAndroid(Effect(Haptics::Effect::Click, 1));
    ASSERT_EQ(Sent().size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const Vibration& expected = i == 0 ? row.loop : row.oneShot;
      EXPECT_EQ(Sent()[i].kind, expected.kind);
      EXPECT_EQ(Sent()[i].timings, expected.timings);
      EXPECT_EQ(Sent()[i].amplitudes, expected.amplitudes);
      EXPECT_EQ(Sent()[i].repeat, expected.repeat);
      EXPECT_EQ(Sent()[i].usage, expected.usage);
    }
    MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.9f, 0.9f, 10));
    EXPECT_EQ(Sent().size(), 2u) << "a loop change waits for the one-shot's end";
    // Past the end of the one-shot and the 0.1 s gap between starts. The new loop may still have
    // to wait for a boundary, so it is asked for twice, 61 ms apart; exactly one of the two calls
    // may send it.
    harness.Step(busy + 0.11f);
    MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.9f, 0.9f, 10));
    harness.Step(0.061f);
    MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.9f, 0.9f, 10));
    EXPECT_EQ(Sent().size(), 3u);
  }
}

TEST_F(MobileHapticsProviderTest, StoppingCancelsOnlyARunningLoop) {
  Install({34, true, true, false});
  // With no loop running a cancel would cut off whatever else is playing, so none is sent.
  MobileHapticsProvider::StopLoopAndroid();
  EXPECT_TRUE(Sent().empty());
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.5f, 0.5f, 20));
  MobileHapticsProvider::StopLoopAndroid();
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Sent()[1].kind, Kind::Cancel);
  // No time has passed since the last start; the gap between starts applies to changes of a
  // running loop, not to a new one.
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.5f, 0.5f, 20));
  EXPECT_EQ(Sent().size(), 3u) << "the next request starts a new loop at once";
}

TEST_F(MobileHapticsProviderTest, RawPlaysAndClearingTheCache) {
  Install({34, true, true, false});
  // Out-of-range values are held to the limits: 0 ms becomes 1 and amplitude 300 becomes 255.
  MobileHapticsProvider::PlayRaw(0, 300, true);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].kind, Kind::OneShot);
  EXPECT_EQ(Sent()[0].timings, (Longs{1}));
  EXPECT_EQ(Sent()[0].amplitudes, (Ints{255}));

  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.5f, 0.5f, 20));
  EXPECT_EQ(Sent().size(), 1u) << "the one-shot owns the motor for its 16 ms";
  // The shot of 1 ms and the added 15 ms are over after 20 ms.
  harness.Step(0.02f);
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.5f, 0.5f, 20));
  MobileHapticsProvider::PlayRaw(50, 128, true);
  ASSERT_EQ(Sent().size(), 3u);
  EXPECT_EQ(Sent()[2].kind, Kind::Waveform) << "over a loop a one-shot goes as a waveform with the loop cycle";
  // The 50 ms shot comes first, then the loop's 32 ms off and 18 ms on.
  EXPECT_EQ(Sent()[2].timings, (Longs{50, 32, 18}));

  MobileHapticsProvider::PlayAndroid(Effect(Haptics::Effect::Click, 1));
  const int live = engine::AndroidJavaBridge::LiveObjects();
  MobileHapticsProvider::ClearCache();
  // Only the click had left an effect in the cache; the raw plays and the loop add nothing to
  // release.
  EXPECT_EQ(engine::AndroidJavaBridge::LiveObjects(), live - 1);
  harness.Step(0.2f);
  const auto sent = Sent().size();
  // Equal values would normally send nothing. After ClearCache() the running loop counts as out of
  // date, which is how a change of tuning reaches it. The second call, 61 ms later, covers the
  // wait for a boundary.
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.5f, 0.5f, 20));
  harness.Step(0.061f);
  MobileHapticsProvider::SetLoopAndroid(HapticLoop(0.5f, 0.5f, 20));
  EXPECT_EQ(Sent().size(), sent + 1) << "the same loop is re-issued after the cache was cleared";
}

}  // namespace
