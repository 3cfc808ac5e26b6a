/*
 * Runs vibration commands through the Java bridge against an installed fake device and inspects
 * what it recorded. A test installs the device, obtains the vibrator through the current activity,
 * builds effects with static calls and passes their handles to vibrate. Objects are referred to by
 * handles that stop working once released. Invalid input and classes too new for the device
 * surface as Java exceptions.
 */
#include "engine/services/AndroidVibrator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/services/AndroidJavaBridge.h"
#include "engine/services/AndroidJavaClass.h"
#include "engine/services/AndroidJavaException.h"
#include "engine/services/AndroidJavaObject.h"
#include "support/EngineTest.h"

namespace {

using engine::AndroidJavaBridge;
using engine::AndroidJavaClass;
using engine::AndroidJavaException;
using engine::AndroidJavaObject;
using engine::AndroidVibrator;
using engine::JavaObject;
using Longs = std::vector<std::int64_t>;
using Ints = std::vector<std::int32_t>;

class AndroidVibratorTest : public test::EngineTest {
 protected:
  // Needs an installed device, since there is no current activity without one. The activity handle
  // is released here because only the vibrator is wanted, and the vibrator handle is left to the
  // caller.
  JavaObject Vibrator() {
    JavaObject activity = AndroidJavaBridge::CurrentActivity();
    JavaObject vibrator = AndroidJavaObject(activity).Call<JavaObject>("getSystemService", "vibrator");
    AndroidJavaBridge::Release(activity);
    return vibrator;
  }
  AndroidJavaClass effects{AndroidVibrator::EffectClass};
};

TEST_F(AndroidVibratorTest, ObjectHandlesAreCalledRecordedAndReleased) {
  AndroidJavaBridge::RegisterMethod("com.example.Box", "twice", [](JavaObject, const std::vector<engine::JavaValue>& args) {
    return engine::JavaValue{2 * std::get<std::int32_t>(args.at(0))};
  });
  const JavaObject box = AndroidJavaBridge::NewObject("com.example.Box");
  EXPECT_EQ(AndroidJavaObject(box).Call<std::int32_t>("twice", 21), 42);
  // A call on an object is logged with the object's handle as a fourth part, which static calls
  // leave out.
  EXPECT_EQ(AndroidJavaBridge::Calls().back(), (engine::JavaCall{"com.example.Box", "twice", {std::int32_t{21}}, box}));
  EXPECT_THROW(AndroidJavaObject(box).Call("missing"), AndroidJavaException);
  AndroidJavaBridge::Release(box);
  EXPECT_FALSE(AndroidJavaBridge::IsLive(box));
  // The method is still registered for the class; it is the dead handle that makes the call fail.
  EXPECT_THROW(AndroidJavaObject(box).Call<std::int32_t>("twice", 1), AndroidJavaException) << "a released handle";
  EXPECT_THROW(AndroidJavaClass("android.os.Build$VERSION").GetStatic<std::int32_t>("SDK_INT"), AndroidJavaException);
  EXPECT_FALSE(AndroidJavaBridge::CurrentActivity()) << "no activity before a device is installed";
}

TEST_F(AndroidVibratorTest, RecordsEveryCommandWithItsTime) {
  // The first number is the SDK level that the device then reports through Build.VERSION.
  AndroidVibrator::Install({34, true, true, false});
  EXPECT_EQ(AndroidJavaClass("android.os.Build$VERSION").GetStatic<std::int32_t>("SDK_INT"), 34);
  const JavaObject vibrator = Vibrator();
  harness.Step(0.5f);
  // Read after the step and before the commands, so it is the exact time the records must carry.
  const float now = engine::Time::unscaledTime();
  // Durations and amplitudes pair up by position: 16 ms at 204, 74 ms at 0, then 16 ms at 204. A
  // repeat of -1 plays the wave once.
  const JavaObject wave = effects.CallStatic<JavaObject>("createWaveform", Longs{16, 74, 16}, Ints{204, 0, 204}, -1);
  const JavaObject touch =
      AndroidJavaClass(AndroidVibrator::AttributesClass).CallStatic<JavaObject>("createForUsage", std::int32_t{18});
  AndroidJavaObject(vibrator).Call("vibrate", wave, touch);
  // This overload takes a plain timing pattern with no amplitudes and no attributes, and is
  // described as a pattern rather than a waveform.
  AndroidJavaObject(vibrator).Call("vibrate", Longs{0, 25}, std::int32_t{-1});
  AndroidJavaObject(vibrator).Call("cancel");
  const auto& sent = AndroidVibrator::Vibrations();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].time, now);
  EXPECT_EQ(sent[0].Describe(), "waveform 16@204 74@0 16@204, repeat -1, touch");
  EXPECT_EQ(sent[1].Describe(), "pattern 0 25, repeat -1");
  EXPECT_EQ(sent[2].Describe(), "cancel");
}

TEST_F(AndroidVibratorTest, RejectsWhatAndroidRejects) {
  AndroidVibrator::Install({34, true, true, false});
  const JavaObject vibrator = Vibrator();
  // In turn, these fail for two durations with one amplitude, an amplitude above 255, a repeat
  // index past the only entry, a wave of no length, a one-shot of amplitude 0, and a pattern
  // repeat index past its two entries.
  EXPECT_THROW(effects.CallStatic<JavaObject>("createWaveform", Longs{16, 4}, Ints{204}, -1), AndroidJavaException);
  EXPECT_THROW(effects.CallStatic<JavaObject>("createWaveform", Longs{16}, Ints{256}, -1), AndroidJavaException);
  EXPECT_THROW(effects.CallStatic<JavaObject>("createWaveform", Longs{16}, Ints{20}, 1), AndroidJavaException);
  EXPECT_THROW(effects.CallStatic<JavaObject>("createWaveform", Longs{0, 0}, Ints{0, 0}, -1), AndroidJavaException);
  EXPECT_THROW(effects.CallStatic<JavaObject>("createOneShot", std::int64_t{10}, std::int32_t{0}), AndroidJavaException);
  EXPECT_THROW(AndroidJavaObject(vibrator).Call("vibrate", Longs{0, 25}, std::int32_t{2}), AndroidJavaException);
  const JavaObject released = effects.CallStatic<JavaObject>("createOneShot", std::int64_t{10}, std::int32_t{9});
  AndroidJavaBridge::Release(released);
  // The effect itself was valid; only its release makes vibrate refuse it.
  EXPECT_THROW(AndroidJavaObject(vibrator).Call("vibrate", released), AndroidJavaException);
  EXPECT_TRUE(AndroidVibrator::Vibrations().empty());
}

TEST_F(AndroidVibratorTest, OlderDevicesLackTheNewerClasses) {
  AndroidVibrator::Install({25, true, true, false});
  JavaObject activity = AndroidJavaBridge::CurrentActivity();
  // The call on the activity succeeds but yields an empty handle, because an unknown service is a
  // null result and not an exception.
  EXPECT_FALSE(AndroidJavaObject(activity).Call<JavaObject>("getSystemService", "vibrator_manager"));
  // Android has VibrationEffect from level 26 on, so a device at 25 cannot create one.
  EXPECT_THROW(effects.CallStatic<JavaObject>("createOneShot", std::int64_t{10}, std::int32_t{9}), AndroidJavaException);
  // The two queries differ on this device: amplitude control answers false, while the envelope
  // query throws as a missing method.
  EXPECT_FALSE(AndroidJavaObject(Vibrator()).Call<bool>("hasAmplitudeControl"));
  EXPECT_THROW(AndroidJavaObject(Vibrator()).Call<bool>("areEnvelopeEffectsSupported"), AndroidJavaException);
}

}  // namespace
