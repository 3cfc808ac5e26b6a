/*
 * Checks the overlay that covers the screen while a photo is taken, first as pure arithmetic and
 * then as a live component. The first tests pass times straight to static functions, so no engine
 * runs. The fixture tests put the component next to an Image, step frames through the harness and
 * read back the image's tap blocking and the values on the material copy. EndAt divides a shot in
 * two: until its time is known the overlay only darkens, and then the outro flashes and dissolves.
 */
#include "photo/PhotoCaptureOverlay.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Corvane::Drone::PostFX;

namespace {

// An infinite end time stands for an end not yet known, so the start of the outro is never
// reached.
constexpr float Never = std::numeric_limits<float>::infinity();

// The default overlay: fade-in 0.15 s, outro 1.2 s, flash rising over its first 30 %.
PhotoCaptureOverlay::Curves At(float elapsed, float endAt, float now) {
  return PhotoCaptureOverlay::Evaluate(elapsed, 0.15f, endAt, now, 1.2f, 0.3f);
}

TEST(PhotoCaptureOverlayTest, TheScreenDarkensSmoothlyAndStaysDarkUntilTheEndIsKnown) {
  EXPECT_FLOAT_EQ(At(0, Never, 5).dark, 0);
  EXPECT_FLOAT_EQ(At(0.075f, Never, 5).dark, 0.5f);
  EXPECT_FLOAT_EQ(At(0.15f, Never, 5).dark, 1);
  // Elapsed 0 over a fade-in of 0 would be 0 / 0, so a zero length has to count as fully dark at
  // once.
  EXPECT_FLOAT_EQ(PhotoCaptureOverlay::Evaluate(0, 0, Never, 5, 1.2f, 0.3f).dark, 1) << "no fade-in";
  const auto longShot = At(120, Never, 500);
  EXPECT_FLOAT_EQ(longShot.flash, 0);
  EXPECT_FLOAT_EQ(longShot.reveal, 0);
}

TEST(PhotoCaptureOverlayTest, TheOutroFlashesThenDissolvesAndLetsTapsThroughBeforeItsEnd) {
  const float end = 10;
  struct Case {
    float intoOutro;
    float flash, reveal;
  };
  // The rise lasts 0.3 x 1.2 = 0.36 s and the dissolve takes the other 0.84 s. At 0.78 s the
  // dissolve is 0.42 / 0.84 = half done, which gives reveal 0.5 and flash 1 - 0.5 x 0.5 = 0.75.
  const Case cases[] = {
      {0, 0, 0},
      {0.18f, 0.25f, 0},  // half way up the rise
      {0.36f, 1, 0},      // the flash peaks at 30 % of the outro
      {0.78f, 0.75f, 0.5f},
      {1.2f, 0, 1},
      {5, 0, 1},  // an end already past
  };
  for (const Case& c : cases) {
    const auto curves = At(1, end, end - 1.2f + c.intoOutro);
    EXPECT_NEAR(curves.flash, c.flash, 1e-4) << c.intoOutro;
    EXPECT_NEAR(curves.reveal, c.reveal, 1e-4) << c.intoOutro;
  }
  // Taps come back at reveal 0.82, about 0.97 s into the outro.
  EXPECT_LT(At(1, end, end - 1.2f + 0.96f).reveal, 0.82f);
  // The dissolve is eased: 0.62 / 0.84 is 0.74 of the way, which smoothstep lifts to about 0.83,
  // while a straight line would still be under the mark.
  EXPECT_GE(At(1, end, end - 1.2f + 0.98f).reveal, 0.82f);
}

TEST(PhotoCaptureOverlayTest, TheClockCountsHitchesAsOneFifteenthAndWraps) {
  EXPECT_FLOAT_EQ(PhotoCaptureOverlay::StepClock(0, 0.5f), PhotoCaptureOverlay::MaxClockStep);
  EXPECT_FLOAT_EQ(PhotoCaptureOverlay::StepClock(1, 0.02f), 1.02f);
  // 599.99 + 0.05 passes the wrap at 600 and leaves 0.04. The wider tolerance allows for float
  // rounding near 600.
  EXPECT_NEAR(PhotoCaptureOverlay::StepClock(599.99f, 0.05f), 0.04f, 1e-3);
  EXPECT_FLOAT_EQ(PhotoCaptureOverlay::Aspect(1080, 2400), 0.45f);
  // A height of 0 can't be divided by, so 16:9 comes back instead.
  EXPECT_FLOAT_EQ(PhotoCaptureOverlay::Aspect(1080, 0), 1.7777778f);
}

}  // namespace

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

class PhotoCaptureOverlayComponentTest : public test::EngineTest {};

TEST_F(PhotoCaptureOverlayComponentTest, TheShutterSwallowsTapsUntilTheDissolveReachesItsMark) {
  engine::GameObject* go = engine::GameObject::Create("Capture Overlay");
  // Inactive while it is put together, so that the overlay is first enabled with the Image already
  // beside it.
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  auto* overlay = go->AddComponent<PhotoCaptureOverlay>();
  go->SetActive(true);
  EXPECT_TRUE(image->raycastTarget());
  EXPECT_FALSE(overlay->IsDark());

  harness.Step(0.5f);  // a hitch counts as 1/15 s of the fade-in
  EXPECT_FALSE(overlay->IsDark());
  // 1/15 + 0.2 is about 0.27 s, past the 0.15 s fade-in.
  harness.StepSeconds(0.2f);
  EXPECT_TRUE(overlay->IsDark());
  harness.StepSeconds(3);
  EXPECT_FALSE(overlay->LetsTapsThrough()) << "no end time yet";
  EXPECT_FLOAT_EQ(overlay->reveal(), 0);

  // With an outro of 1.2 s, this end makes it start now. After 0.9 s reveal is about 0.71, below
  // the 0.82 mark; after 1.05 s it is about 0.92.
  overlay->EndAt(engine::Time::realtimeSinceStartup() + 1.2f);
  harness.StepSeconds(0.9f);
  EXPECT_FALSE(overlay->LetsTapsThrough());
  EXPECT_TRUE(image->raycastTarget());
  harness.StepSeconds(0.15f);
  EXPECT_TRUE(overlay->LetsTapsThrough());
  EXPECT_FALSE(image->raycastTarget());

  go->SetActive(false);
  go->SetActive(true);  // the next shot starts from the fade-in and swallows taps again
  EXPECT_TRUE(image->raycastTarget());
  EXPECT_FALSE(overlay->LetsTapsThrough());
}

TEST_F(PhotoCaptureOverlayComponentTest, TheShaderGetsTheAnimationOnACopyOfTheImagesMaterial) {
  engine::GameObject* go = engine::GameObject::Create("Capture Overlay");
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  auto base = std::make_shared<engine::render::Material>("Shutter");
  const int tint = engine::render::Material::PropertyToID("_Tint");
  base->SetFloat(tint, 0.25f);
  image->material = base;
  // 1080 / 2400 is the 0.45 expected in _Aspect below.
  engine::RectTransform::Ensure(go)->SetSizeDelta({1080, 2400});
  auto* overlay = go->AddComponent<PhotoCaptureOverlay>();
  EXPECT_EQ(overlay->GetModifiedMaterial(base), base) << "off: the base as it is";
  go->SetActive(true);

  const auto instance = overlay->materialInstance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->name, "Shutter (overlay)");
  EXPECT_EQ(instance->hideFlags, engine::render::HiddenAndNeverSaved);
  EXPECT_EQ(overlay->GetModifiedMaterial(base), instance) << "one copy per base";
  EXPECT_EQ(overlay->GetModifiedMaterial(nullptr), nullptr) << "the canvas default takes no values";
  // Reads the copy at the time of the call, so each check sees what the last step wrote.
  const auto value = [&](const char* name) { return instance->GetFloat(engine::render::Material::PropertyToID(name)); };
  harness.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(value("_Dark"), 1);
  EXPECT_FLOAT_EQ(value("_Flash"), 0);
  EXPECT_FLOAT_EQ(value("_Aspect"), 0.45f);
  EXPECT_FLOAT_EQ(value("_Clock"), overlay->clock());
  EXPECT_FLOAT_EQ(value("_Tint"), 0.25f) << "the base's own values come along";
  // The end is now, so by the next frame the whole outro lies in the past and reveal jumps
  // straight to 1.
  overlay->EndAt(engine::Time::realtimeSinceStartup());
  harness.Step();
  EXPECT_FLOAT_EQ(value("_Reveal"), 1) << "an end already past";
  base->SetFloat(tint, 0.5f);
  harness.Step();
  EXPECT_FLOAT_EQ(value("_Tint"), 0.5f) << "copied again before every draw";

  // A copy belongs to its base: another base gets a new copy, named after it.
  auto other = std::make_shared<engine::render::Material>("Other");
  const auto replaced = overlay->GetModifiedMaterial(other);
  EXPECT_NE(replaced, instance);
  EXPECT_EQ(replaced->name, "Other (overlay)");
}

}  // namespace
