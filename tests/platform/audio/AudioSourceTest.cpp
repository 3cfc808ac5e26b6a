/*
 * Checks when a sound source reports itself as playing, by stepping simulated time through the
 * harness instead of waiting for real sound.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSource;

class AudioSourceTest : public test::EngineTest {};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsAfterItsLength) {
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
  EXPECT_FALSE(source->isPlaying());  // added without a clip: nothing to play on awake
  source->clip = std::make_shared<const AudioClip>(AudioClip{"Beep", 0.5f});
  source->Play();
  harness.StepSeconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  harness.StepSeconds(0.2f);
  EXPECT_FALSE(source->isPlaying());
  source->loop = true;
  source->Play();
  harness.StepSeconds(2);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // The looped 0.5 s clip wraps during the 2 s step without adding to the count, which holds the
  // two Play calls.
  EXPECT_EQ(source->playCount(), 2);
}

TEST_F(AudioSourceTest, PlaysOnAwakeWhenItHasAClip) {
  auto* go = engine::GameObject::Create("Speaker");
  // Kept inactive until the clip is set: on an active object the source would wake at once with
  // nothing to play.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  source->clip = std::make_shared<const AudioClip>(AudioClip{"Music", 100});
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
