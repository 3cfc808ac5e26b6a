/*
 * Checks the small helpers around a race: audio sources and filters, score pop-ups, counting
 * labels, the count-down, engine smoke, the bomb, bounds and steering angles. The simple tests
 * build bare objects by hand, while those that need a player car get a complete one from MakeRace
 * and step once before they look at it. Time moves only when the harness steps, so timed behaviour
 * is checked just before and just after the moment it is due. Score pop-ups are driven by raising
 * the static near-miss event directly, with no traffic involved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/LN_Bomb.h"
#include "race/LN_CalculateAngle.h"
#include "race/LN_CountDown.h"
#include "race/LN_CreateAudioSource.h"
#include "race/LN_EngineSmoke.h"
#include "race/LN_GetBounds.h"
#include "race/LN_UICountAnimation.h"
#include "race/LN_UICountDown.h"
#include "race/LN_UIDynamicScoreDisplayer.h"
#include "scenarios/TestRace.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::audio::AudioSource;
using Side = LN_UIDynamicScoreDisplayer::Side;

namespace {

class CompanionsTest : public test::EngineTest {};

TEST_F(CompanionsTest, NewAudioSourceGoesUnderTheSharedHolderWithItsSettings) {
  auto* parent = GameObject::Create("Car");
  parent->transform()->SetPosition({1, 2, 3});
  auto clip = std::make_shared<const engine::audio::AudioClip>(engine::audio::AudioClip{"Beep", 0.5f});
  // The last three flags are loop, play now and destroy after finishing. A loops and starts at
  // once. B does neither and is to be removed after its clip, which lasts 0.5 s.
  AudioSource* a = LN_CreateAudioSource::NewAudioSource(parent, "A", 10, 100, 0.8f, clip, true, true, false);
  AudioSource* b = LN_CreateAudioSource::NewAudioSource(parent, "B", 0, 0, 1, clip, false, false, true);
  auto* holder = parent->transform()->Find("All Audio Sources");
  ASSERT_NE(holder, nullptr);
  // The second call must find the holder that the first one made. A holder per source would leave
  // a count of 1 here.
  EXPECT_EQ(holder->childCount(), 2);
  EXPECT_EQ(a->transform()->parent(), holder);
  EXPECT_EQ(a->transform()->position(), (engine::Vector3{1, 2, 3}));
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(a->loop);
  EXPECT_FLOAT_EQ(a->dopplerLevel, 0.5f);
  EXPECT_FLOAT_EQ(a->spatialBlend, 1);
  EXPECT_FLOAT_EQ(a->minDistance, 10);
  EXPECT_FALSE(b->isPlaying());
  EXPECT_FALSE(b->playOnAwake);
  // The raw pointer b dangles once the object is destroyed, so its end is watched through a Ref,
  // which turns false. The two steps look at 0.45 s and 0.55 s, either side of the clip's 0.5 s.
  engine::Ref<AudioSource> gone(b);
  harness.StepSeconds(0.45f);
  EXPECT_TRUE(gone);
  harness.StepSeconds(0.1f);
  EXPECT_FALSE(gone);  // destroyed after its clip's length
}

TEST_F(CompanionsTest, AudioHelpersRouteToAMixGroupAndAddFiltersOnlyToASource) {
  auto* parent = GameObject::Create("Car");
  auto group = std::make_shared<const engine::audio::AudioMixerGroup>(engine::audio::AudioMixerGroup{.name = "Horns"});
  AudioSource* routed = LN_CreateAudioSource::NewAudioSource(group, parent, "Horn", 5, 50, 0.7f, nullptr, true, false, false);
  ASSERT_NE(routed, nullptr);
  EXPECT_EQ(routed->outputAudioMixerGroup, group);
  EXPECT_FLOAT_EQ(routed->volume, 0.7f);
  EXPECT_EQ(routed->transform()->parent(), parent->transform()->Find("All Audio Sources"));
  // A null mixer group is valid and gives an unrouted source. A null parent, two lines below,
  // gives no source at all, so callers have to check the result.
  AudioSource* plain = LN_CreateAudioSource::NewAudioSource(nullptr, parent, "Wind", 5, 50, 1, nullptr, true, false, false);
  EXPECT_EQ(plain->outputAudioMixerGroup, nullptr) << "no group: as the plain helper";
  EXPECT_EQ(LN_CreateAudioSource::NewAudioSource(group, nullptr, "Lost", 5, 50, 1, nullptr, true, false, false), nullptr);

  auto* high = LN_CreateAudioSource::NewHighPassFilter(routed, 800, 2.5f);
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->gameObject(), routed->gameObject());
  EXPECT_FLOAT_EQ(high->cutoffFrequency, 800);
  EXPECT_FLOAT_EQ(high->highpassResonanceQ, 2.5f);
  auto* low = LN_CreateAudioSource::NewLowPassFilter(routed, 1200);
  ASSERT_NE(low, nullptr);
  EXPECT_FLOAT_EQ(low->cutoffFrequency, 1200);
  // Filters live on the source's own object, so without a source there is nowhere to put one and
  // the helper returns null.
  EXPECT_EQ(LN_CreateAudioSource::NewHighPassFilter(nullptr, 800, 1), nullptr);
  EXPECT_EQ(LN_CreateAudioSource::NewLowPassFilter(nullptr, 800), nullptr);
}

TEST_F(CompanionsTest, PopUpAddsPassesCloseTogetherAndRestarts) {
  auto* go = GameObject::Create("Pop-up");
  auto* label = GameObject::Create("Label")->AddComponent<engine::Text>();
  auto* panel = GameObject::Create("Panel")->AddComponent<engine::RectTransform>();
  // The object stays inactive while its references are filled in, so the pop-up first becomes
  // active with its label, panel and positions in place.
  go->SetActive(false);
  auto* popup = go->AddComponent<LN_UIDynamicScoreDisplayer>();
  popup->scoreText = label;
  popup->scorePanel = panel;
  popup->disabledPosition = {0, -200};
  popup->enabledPosition = {0, 100};
  go->SetActive(true);
  harness.Step();
  LN_PlayerHandler::OnNearMiss.Raise(nullptr, 35, Side::Left);
  EXPECT_EQ(label->text(), "+35");
  // A second is enough for the panel to slide from y -200 to within 10 of its enabled 100. The
  // pop-up is still open then, so the next pass adds to the sum: 35 + 35 = 70.
  harness.StepSeconds(1);
  EXPECT_GT(panel->anchoredPosition().y, 90);
  LN_PlayerHandler::OnNearMiss.Raise(nullptr, 35, Side::Right);
  EXPECT_EQ(label->text(), "+70");
  LN_PlayerHandler::OnNearMiss.Raise(nullptr, 35, static_cast<Side>(7));  // not a side: ignored
  EXPECT_EQ(label->text(), "+70");
  // Counted from the last valid pass, 2.6 s is past the pop-up's hold time and clears the sum. The
  // panel needs a further second to slide back, and the next pass then starts again from 35
  // instead of 105.
  harness.StepSeconds(2.6f);
  EXPECT_EQ(popup->scoreSum, 0);
  harness.StepSeconds(1);
  EXPECT_LT(panel->anchoredPosition().y, -190);
  LN_PlayerHandler::OnNearMiss.Raise(nullptr, 35, Side::Center);
  EXPECT_EQ(label->text(), "+35");
}

TEST_F(CompanionsTest, CountingLabelCountsUpToItsNumber) {
  struct Case {
    const char* text;
    bool parsed;
    float value;
  };
  // Group separators, surrounding blanks and a sign on either end are accepted, so "40-" gives
  // -40. Text with no digits or with a second decimal point gives an empty optional, not zero.
  for (Case c : {Case{"1,250", true, 1250}, Case{" 12.5 ", true, 12.5f}, Case{"40-", true, -40}, Case{"+7", true, 7},
                 Case{"abc", false, 0}, Case{"", false, 0}, Case{"1.2.3", false, 0}}) {
    auto v = LN_UICountAnimation::ParseNumber(c.text);
    EXPECT_EQ(v.has_value(), c.parsed) << c.text;
    if (v) {
      EXPECT_FLOAT_EQ(*v, c.value) << c.text;
    }
  }
  auto* go = GameObject::Create("Money");
  auto* label = go->AddComponent<engine::Text>();
  label->SetText("1,250");
  auto* counter = go->AddComponent<LN_UICountAnimation>();
  counter->prefix = "$";
  // The method is called by its name, as an animation or another component would do it. It takes
  // 1250 from the label as the target and then sets the label to "0", so the number has to be in
  // the text beforehand.
  go->BroadcastMessage("GetNumber");
  EXPECT_EQ(label->text(), "0");
  // At 3000 a second the count is near 600 after 0.2 s, so only the prefix is checked. After 0.45
  // s it has passed 1250 and must stop exactly there, without the separator, and disable itself.
  harness.StepSeconds(0.2f);
  EXPECT_EQ(label->text().front(), '$');
  EXPECT_TRUE(counter->enabled());
  harness.StepSeconds(0.25f);  // 1250 / 3000 = 0.42 s
  EXPECT_EQ(label->text(), "$1250");
  EXPECT_FALSE(counter->enabled());
}

TEST_F(CompanionsTest, CountDownShowsEachNumberForASecondThenGo) {
  auto* go = GameObject::Create("Count Down");
  auto* number = GameObject::Create("Number")->AddComponent<engine::Text>();
  auto* goText = GameObject::Create("Go");
  goText->SetActive(false);
  auto* countDown = go->AddComponent<LN_CountDown>();
  countDown->text = number;
  countDown->goText = goText;
  int finished = 0;
  LN_CountDown::OnFinish.AddHandler([&] { ++finished; });
  countDown->StartCountDown();
  EXPECT_EQ(number->text(), "3");
  // The extra 0.05 s keeps this and the following checks clear of the exact second. The looks fall
  // at 1.05, 2.05 and 3.05 s, and the "Go" text is gone again by 3.55 s.
  harness.StepSeconds(1.05f);
  EXPECT_EQ(number->text(), "2");
  harness.StepSeconds(1);
  EXPECT_EQ(number->text(), "1");
  harness.StepSeconds(1);
  EXPECT_FALSE(number->gameObject()->activeSelf());
  EXPECT_TRUE(goText->activeSelf());
  EXPECT_EQ(finished, 1);
  harness.StepSeconds(0.5f);
  EXPECT_FALSE(goText->activeSelf());
}

TEST_F(CompanionsTest, RaceStartPlaysTheCountDownAnimationAndTheMusic) {
  auto* hud = GameObject::Create("Count Down Animation");
  auto* animator = hud->AddComponent<engine::render::Animator>();
  hud->AddComponent<LN_UICountDown>();
  // The race is made after the HUD object, so the count-down component is already there to hear
  // the start. Comparing the whole trigger list also proves that "Count" was set once and not on
  // later frames.
  LN_GamePlayHandler* race = racetest::MakeRace(racetest::Mode::OneWay);
  harness.Step();
  EXPECT_EQ(animator->triggers(), (std::vector<std::string>{"Count"}));
  ASSERT_TRUE(race->gameplaySoundtrack);
  EXPECT_TRUE(race->gameplaySoundtrack->isPlaying());
  EXPECT_TRUE(race->gameplaySoundtrack->loop);
  EXPECT_FLOAT_EQ(race->gameplaySoundtrack->volume, 0.35f);
  EXPECT_TRUE(race->gameplaySoundtrack->ignoreListenerPause);
}

TEST_F(CompanionsTest, SmokeShowsFromSixtyDamage) {
  LN_GamePlayHandler* race = racetest::MakeRace(racetest::Mode::OneWay);
  harness.Step();
  auto* smoke = race->player->GetComponentInChildren<engine::render::ParticleSystem>();
  ASSERT_NE(smoke, nullptr);
  EXPECT_FALSE(smoke->emissionEnabled());
  // The limit is inclusive: exactly 60 damage already turns the emission on. The particle system
  // itself exists from the start, with its emission off.
  race->player->damage = 60;
  harness.Step();
  EXPECT_TRUE(smoke->emissionEnabled());
}

TEST_F(CompanionsTest, BombBeepsFasterAsItsHealthFalls) {
  LN_GamePlayHandler* race = racetest::MakeRace(racetest::Mode::Bomb);
  harness.Step();
  LN_PlayerHandler* run = race->player.get();
  LN_Bomb* bomb = run->GetComponentInChildren<LN_Bomb>();
  ASSERT_NE(bomb, nullptr);
  ASSERT_TRUE(bomb->bombTimerAudioSource);
  // Health stays fixed for 600 steps, which make 10 s. Full health gives about one beep a second,
  // half health about three, and 10 health about four and a half. The ranges leave room for where
  // the first beep falls.
  struct Case {
    float health;
    int low, high;  // beeps in 10 s
  };
  for (Case c : {Case{100, 9, 10}, Case{50, 28, 30}, Case{10, 43, 46}}) {
    run->bombTriggered = true;
    // The source's play count runs on through the cases, so each case measures the difference.
    int before = bomb->bombTimerAudioSource->playCount();
    float peak = 0;
    for (int i = 0; i < 600; ++i) {
      // Health is written again before each step, so nothing the run does to it during a frame can
      // shift the beep rate being measured.
      run->bombHealth = c.health;
      harness.Step();
      // The light flashes, so a single look could land on a dark moment. The highest intensity
      // over the whole period shows that it lit up.
      peak = std::max(peak, bomb->bombLight->intensity);
    }
    int beeps = bomb->bombTimerAudioSource->playCount() - before;
    EXPECT_GE(beeps, c.low) << c.health;
    EXPECT_LE(beeps, c.high) << c.health;
    EXPECT_GT(peak, 0.05f);
  }
}

TEST_F(CompanionsTest, BombStaysHiddenOutsideBombMode) {
  LN_GamePlayHandler* race = racetest::MakeRace(racetest::Mode::OneWay);
  harness.Step();
  // The plain lookup skips inactive objects, while passing true includes them. Together the two
  // lines show that the bomb is part of the car but switched off.
  EXPECT_EQ(race->player->GetComponentInChildren<LN_Bomb>(), nullptr);
  EXPECT_NE(race->player->GetComponentInChildren<LN_Bomb>(true), nullptr);
}

}  // namespace

namespace {

TEST_F(CompanionsTest, BoundsCentreAndSteeringAngle) {
  auto* car = GameObject::Create("Car");
  // With no renderer below the transform there are no bounds to join, and the result is the zero
  // vector.
  EXPECT_EQ(LN_GetBounds::GetBoundsCenter(car->transform()), engine::Vector3::zero());
  auto add = [&](engine::Vector3 at) {
    auto* part = GameObject::Create("Part");
    part->transform()->SetParent(car->transform(), false);
    part->transform()->SetLocalPosition(at);
    part->AddComponent<engine::render::Renderer>()->localBounds = engine::Bounds({0, 0, 0}, {2, 2, 2});
  };
  add({0, 0, 0});
  add({4, 2, 0});
  // The parts are equal boxes around (0, 0, 0) and (4, 2, 0), so the centre lies halfway between
  // them at (2, 1, 0). The car's own pivot plays no part.
  EXPECT_EQ(LN_GetBounds::GetBoundsCenter(car->transform()), (engine::Vector3{2, 1, 0}));

  struct Case {
    float yawA, yawB, steer, expected;
  };
  // The angle is the signed shortest turn from A to B divided by the steer factor. From 170 to
  // -170 it crosses the wrap and gives 20, not -340. From -170 to 170 it is -20, and a factor of 2
  // makes that -10. An exact half turn comes out as +180.
  for (Case c : {Case{0, 30, 1, 30}, Case{170, -170, 1, 20}, Case{-170, 170, 2, -10}, Case{0, 180, 1, 180}}) {
    EXPECT_NEAR(LN_CalculateAngle::CalculateAngle(engine::Quaternion::Euler(0, c.yawA, 0),
                                                  engine::Quaternion::Euler(0, c.yawB, 0), c.steer),
                c.expected, 1e-3f)
        << c.yawA << " " << c.yawB;
  }
}

}  // namespace
