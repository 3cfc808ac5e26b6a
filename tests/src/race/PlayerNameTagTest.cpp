/*
 * Checks a car's name label in two steps: the label alone against a hand-placed car, then the
 * panel that creates one when a networked player spawns. Both tests build the label with the same
 * function, called directly in the first and wrapped in a prefab in the second, so they share one
 * layout. The fixture supplies a tagged main camera left at its default place, and the first
 * test's distances are measured from there.
 */
#include "race/LN_UI_PlayerNameTag.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_UI_GameplayNetplay.h"
#include "support/NetworkTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A label's parts: the tag, its group and its text.
void BuildLabel(GameObject& root) {
  auto* tag = root.AddComponent<LN_UI_PlayerNameTag>();
  tag->cGroup = root.AddComponent<engine::CanvasGroup>();
  tag->playerName = root.AddComponent<engine::Text>();
}

class PlayerNameTagTest : public nettest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::render::Camera>();
  }
};

TEST_F(PlayerNameTagTest, TheLabelIsParkedBehindTheCameraAndFadesBetween40And50Metres) {
  auto* car = GameObject::Create("Car")->AddComponent<LN_PlayerHandler>();
  GameObject* label = GameObject::Create("Label");
  BuildLabel(*label);
  auto* tag = label->GetComponent<LN_UI_PlayerNameTag>();
  // The name has 33 characters and 14 survive: the three of the bold tag plus 11 letters. Markup
  // counts towards the limit and, with rich text off, shows as typed.
  tag->Initialize(car, "<b>" + std::string(30, 'n'));
  EXPECT_EQ(tag->playerName->text(), "<b>" + std::string(11, 'n'));
  EXPECT_FALSE(tag->playerName->richText());

  struct Case {
    float carZ;
    float alpha;
    bool parked;
  };
  // 45 m is halfway through the fade, hence 0.5, and beyond 50 m the alpha stays at 0. A faded
  // label is not parked; one behind the camera is, with its alpha still 1.
  for (const Case& c : {Case{-10, 1, true}, Case{30, 1, false}, Case{45, 0.5f, false}, Case{50, 0, false},
                        Case{80, 0, false}}) {
    car->transform()->SetPosition({0, 0, c.carZ});
    harness.StepFrames(1);
    EXPECT_NEAR(tag->cGroup->alpha(), c.alpha, 1e-5f) << c.carZ;
    EXPECT_EQ(label->transform()->position().y == LN_UI_PlayerNameTag::OffScreenY, c.parked) << c.carZ;
    if (!c.parked) {
      EXPECT_FLOAT_EQ(label->transform()->position().z, c.carZ);
    }
  }
}

TEST_F(PlayerNameTagTest, TheHandlerMakesALabelForTheSpawnedPlayersCar) {
  engine::net::NetworkPrefabPool::Add(engine::Prefab{"Tag Car", [](GameObject& root) {
    root.AddComponent<engine::net::NetworkView>();
    root.AddComponent<LN_PlayerHandler>();
  }});
  engine::net::ScriptedPeer peer("<i>Peer</i>");
  GameHostsWith({&peer});
  const int id = peer.PublishCar("Tag Car", [](double) { return engine::net::NetworkArgs{}; });
  // The published car arrives through the network, so frames must pass before its view can be
  // found by id.
  harness.StepFrames(5);
  ASSERT_NE(engine::net::NetworkView::Find(id), nullptr);

  auto* panel = GameObject::Create("Netplay")->AddComponent<LN_UI_GameplayNetplay>();
  panel->playerNameTag = std::make_shared<const engine::Prefab>(engine::Prefab{"Name Tag", BuildLabel});
  panel->playerNameTagContent = GameObject::Create("Tags");
  panel->LN_GamePlayHandler_OnNetworkPlayerSpawned(id);
  ASSERT_EQ(panel->nameTags.size(), 1u);
  LN_UI_PlayerNameTag* tag = panel->nameTags[0].get();
  EXPECT_EQ(tag->player.get(), engine::net::NetworkView::Find(id)->GetComponent<LN_PlayerHandler>());
  EXPECT_EQ(tag->playerName->text(), "<i>Peer</i>");
  EXPECT_EQ(tag->transform()->parent(), panel->playerNameTagContent->transform());
}

}  // namespace
