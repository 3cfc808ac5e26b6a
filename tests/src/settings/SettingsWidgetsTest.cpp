/*
 * Tests three small pieces of the settings: the device information text, the choice between metric
 * and other units, and the motion blur that follows the frame time. Device data, culture and Java
 * answers are set by the tests, so the results do not depend on the machine. The blur component
 * keeps a single instance, which makes the order of creating and destroying objects matter in its
 * test.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/Volume.h"
#include "engine/services/AndroidJavaBridge.h"
#include "engine/services/AndroidJavaException.h"
#include "settings/DeviceInfoDisplay.h"
#include "settings/FrameDependentMotionBlur.h"
#include "settings/MeasurementUnitsDetector.h"
#include "support/EngineTest.h"

using engine::AndroidJavaBridge;
using engine::GameObject;
using engine::JavaValue;
using engine::render::DeviceInfo;
using System = MeasurementUnitsDetector::MeasurementSystem;

namespace {

class SettingsWidgetsTest : public test::EngineTest {};

// Megabytes are divided by 1024 and shown with one decimal: 3000 gives 2.93 and so "2.9", 102
// gives 0.0996 and so "0.1". Whole values drop the decimal, but zero keeps it.
TEST(ConvertMBtoGBTest, WholeGigabytesLoseTheirDecimals) {
  const std::pair<int, const char*> cases[] = {
      {1536, "1.5"}, {4096, "4"}, {512, "0.5"}, {1024, "1"}, {0, "0.0"}, {3000, "2.9"}, {102, "0.1"}};
  for (auto [mb, text] : cases) EXPECT_EQ(DeviceInfoDisplay::ConvertMBtoGB(mb), text) << mb;
}

TEST_F(SettingsWidgetsTest, GigabytesUseTheDevicesDecimalSeparator) {
  const struct {
    const char* culture;
    int mb;
    const char* text;
  } cases[] = {{"ru-RU", 1536, "1,5"}, {"ru-RU", 4096, "4"}, {"ru-RU", 0, "0,0"}, {"en-US", 1536, "1.5"}};
  for (const auto& c : cases) {
    const engine::Culture* culture = engine::Culture::Find(c.culture);
    // Stops the test here if the culture is unknown, since the next line dereferences the pointer.
    ASSERT_NE(culture, nullptr) << c.culture;
    engine::Culture::SetCurrent(*culture);
    EXPECT_EQ(DeviceInfoDisplay::ConvertMBtoGB(c.mb), c.text) << c.culture << " " << c.mb;
  }
}

TEST_F(SettingsWidgetsTest, DeviceLineNamesTheDeviceAndItsMemory) {
  DeviceInfo::SetDeviceModel("Phone X");
  DeviceInfo::SetGraphicsDeviceName("Vexa G42");
  DeviceInfo::SetSupportsComputeShaders(false);
  DeviceInfo::SetGraphicsMemorySize(1536);
  DeviceInfo::SetSystemMemorySize(8192);
  auto* display = engine::InstantiateAs<DeviceInfoDisplay>(engine::Prefab{"Info", [](GameObject& root) {
    root.AddComponent<DeviceInfoDisplay>()->text = root.AddComponent<engine::Text>();
  }});
  // Fields the test did not set are read from DeviceInfo again, while the rest is spelled out. The
  // memory sizes share one unit: 1536 and 8192 become 1.5/8 GB.
  EXPECT_EQ(display->text->text(), "Phone X| " + DeviceInfo::operatingSystem() + "| " + DeviceInfo::processorType() +
                                       "| Vexa G42| " + DeviceInfo::graphicsDeviceVersion() +
                                       "\nSupports compute shaders: False\nGraphics/System Memory: 1.5/8 GB");
}

// Registers answers for the three Java calls of the detection. The system is a function, not a
// value, so that a test can make that call throw. The lambdas capture copies because they outlive
// this call.
void AnswerLocale(const std::string& locale, std::function<JavaValue()> system, const std::string& country) {
  AndroidJavaBridge::RegisterStatic("java.util.Locale", "getDefault",
                                    [locale](const std::vector<JavaValue>&) { return JavaValue{locale}; });
  AndroidJavaBridge::RegisterStatic("android.icu.util.LocaleData", "getMeasurementSystem",
                                    [system](const std::vector<JavaValue>&) { return system(); });
  AndroidJavaBridge::RegisterStatic("java.util.Locale", "getCountry",
                                    [country](const std::vector<JavaValue>&) { return JavaValue{country}; });
}

TEST_F(SettingsWidgetsTest, MeasurementSystemFromTheLocaleDataElseTheCountry) {
  struct Case {
    const char* answer;
    System expected;
  };
  // The country stays "US" throughout, so UK and SI prove that the locale data wins. The unknown
  // answer "XX" counts as SI.
  for (const Case& c : {Case{"US", System::US}, Case{"UK", System::UK}, Case{"SI", System::SI}, Case{"XX", System::SI}}) {
    AnswerLocale("en_US", [c] { return JavaValue{std::string(c.answer)}; }, "US");
    EXPECT_EQ(MeasurementUnitsDetector::GetAndroidMeasurementSystem(), c.expected) << c.answer;
  }
  EXPECT_FALSE(log().Contains("Android fallback"));

  // The return type has to be written out: a lambda that just throws would be deduced as void.
  // With this call failing, the country decides, and US and MM are not metric.
  auto unsupported = []() -> JavaValue { throw engine::AndroidJavaException("NoSuchMethodError"); };
  for (const auto& [country, metric] : {std::pair{"US", false}, {"MM", false}, {"GB", true}}) {
    AnswerLocale("xx", unsupported, country);
    EXPECT_EQ(MeasurementUnitsDetector::IsMetric(), metric) << country;
  }
  EXPECT_TRUE(log().Contains("[MeasurementUnitsDetector] Android fallback (old device or error): NoSuchMethodError"));
}

TEST_F(SettingsWidgetsTest, MotionBlurFollowsTheFrameTimeAndNeedsItsEffect) {
  auto profile = std::make_shared<engine::render::VolumeProfile>();
  auto* blur = profile->Add<engine::render::MotionBlur>();
  auto* keeper = engine::InstantiateAs<FrameDependentMotionBlur>(engine::Prefab{"Blur", [profile](GameObject& root) {
    root.AddComponent<FrameDependentMotionBlur>()->volumeProfile = profile;
  }});
  EXPECT_EQ(FrameDependentMotionBlur::Instance(), keeper);
  // Enabled is still off, so the effect must stay inactive however many frames pass.
  harness.StepFrames(3);
  EXPECT_FALSE(blur->active);

  FrameDependentMotionBlur::Enabled = true;
  // Intensity follows the frame rate: 0.1 at 30 frames a second and 0.2 at 60. It is checked after
  // sixty frames, which leaves room for a gradual change.
  for (int i = 0; i < 60; ++i) harness.Step(1.0f / 30);
  EXPECT_TRUE(blur->active);
  EXPECT_NEAR(blur->intensity.value, 0.1f, 1e-4);
  for (int i = 0; i < 60; ++i) harness.Step(1.0f / 60);
  EXPECT_NEAR(blur->intensity.value, 0.2f, 1e-4);

  // A second component is removed while the first one lives, and the Ref turns false once its
  // object is destroyed.
  engine::Ref<FrameDependentMotionBlur> copy(GameObject::Create("Copy")->AddComponent<FrameDependentMotionBlur>());
  harness.Step();
  EXPECT_FALSE(copy);
  // The first instance has to be gone before the next is made, or that one would be removed as a
  // copy too. Having no profile, it must log the problem and disable itself but stay alive.
  engine::Object::Destroy(keeper->gameObject());
  harness.Step();
  engine::Ref<FrameDependentMotionBlur> empty(GameObject::Create("Empty")->AddComponent<FrameDependentMotionBlur>());
  harness.Step();
  EXPECT_TRUE(log().Contains("Can't find motion blur in this profile."));
  EXPECT_FALSE(empty->enabled());
}

}  // namespace
