/*
 * Checks the nickname plate over networked cars: its text, its facing, its fade with distance and
 * the reasons to hide it. Each case opens a room, has a peer publish a plate car and then reads
 * the text component the plate created. A hidden plate keeps its text object and has alpha 0, so
 * the cases compare alpha.
 */
#include "community/Kinemo_NetplayNickname.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "community/BlockList.h"
#include "CommunityTest.h"
#include "drone/RecordMode.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"

namespace {

namespace net = engine::net;
using engine::Vector3;
using Moderation::BlockList;

class NetplayNicknameTest : public test::CommunityTest {
 protected:
  void SetUp() override {
    CommunityTest::SetUp();
    // The camera stays at z -30, so a car on the z axis is carZ + 30 metres away.
    camera = MainCamera({0, 0, -30});
  }

  engine::GameObject* camera = nullptr;
};

TEST_F(NetplayNicknameTest, RemoteCarsShowTheCensoredNameAsPlainTextAndTheLocalCarNone) {
  net::ScriptedPeer rude("darn<b>" + std::string(20, 'x'));
  net::ScriptedPeer hostile("<color=red>" + std::string(10000, 'y'));
  Room({&rude, &hostile});
  auto* first = PlateCarOf(rude);
  auto* second = PlateCarOf(hostile);
  ASSERT_TRUE(first && second);
  // PlateCarOf registered the "Plate Car" prefab, so the local car can be created only after it.
  engine::GameObject* own = net::NetworkClient::Instantiate("Plate Car", {}, {});
  ASSERT_NE(own, nullptr);
  harness.StepFrames(2);

  auto* mine = own->GetComponent<Kinemo_NetplayNickname>();
  // On the local car the component switches itself off and creates no text child.
  EXPECT_FALSE(mine->enabled());
  EXPECT_FALSE(mine->nicknameText);
  EXPECT_EQ(own->transform()->childCount(), 0);

  ASSERT_TRUE(first->nicknameText && second->nicknameText);
  // Names are cut to 14 characters with tags counted as letters: "d***" is 4, "<b>" is 3, which
  // leaves room for 7 x.
  EXPECT_EQ(first->nicknameText->text(), "d***<b>xxxxxxx");
  EXPECT_EQ(second->nicknameText->text(), "<color=red>yyy");
  EXPECT_FALSE(first->nicknameText->richText());
  EXPECT_FALSE(second->nicknameText->richText());
  EXPECT_EQ(first->nicknameText->transform()->parent(), first->transform());
  EXPECT_EQ(first->nicknameText->transform()->localPosition(), Vector3(0, 1.5f, 0));
}

TEST_F(NetplayNicknameTest, ThePlateFacesTheCameraFadesWithDistanceAndFollowsNicknameChanges) {
  net::ScriptedPeer peer("Peer");
  Room({&peer});
  auto* plate = PlateCarOf(peer);
  ASSERT_TRUE(plate && plate->nicknameText);
  struct Case {
    float carZ;
    float alpha;
  };
  // The distances are 5, 30, 100 and 230 m. The curve falls from 1 at 10 m to 0 at 110 m, so 30 m
  // gives 1 - 20/100 = 0.8, and outside that span the end values hold. The plate's height of 1.5 m
  // is left out: with it, z 0 would give about 0.7996, beyond the tolerance.
  for (const Case& c : {Case{-25, 1}, Case{0, 0.8f}, Case{70, 0.1f}, Case{200, 0}}) {
    plate->transform()->SetPosition({0, 0, c.carZ});
    harness.StepFrames(1);
    EXPECT_NEAR(PlateAlpha(*plate), c.alpha, 1e-4f) << "car at z " << c.carZ;
  }
  // The text's front looks the way the camera does, so it reads the right way round.
  const Vector3 away = (plate->nicknameText->transform()->position() - camera->transform()->position()).normalized();
  EXPECT_TRUE(plate->nicknameText->transform()->forward() == away);

  peer.peer().SetNickname("darn it");
  harness.StepFrames(5);
  EXPECT_EQ(plate->nicknameText->text(), "d*** it");
}

TEST_F(NetplayNicknameTest, PlatesHideForBlockedPlayersAndInDroneOrPhotoMode) {
  net::ScriptedPeer peer("Peer");
  Room({&peer});
  auto* plate = PlateCarOf(peer);
  ASSERT_TRUE(plate && plate->nicknameText);
  struct Case {
    const char* name;
    std::function<void(bool)> set;
  };
  const Case cases[] = {
      {"blocked", [](bool on) { on ? BlockList::Block(IdOf(0), "Peer") : BlockList::Unblock(IdOf(0)); }},
      {"photo mode", [](bool on) { RecordMode::SetMode(on); }},
      {"drone mode", [](bool on) { RecordMode::IsDroneEnabled = on; }},
  };
  for (const auto& c : cases) {
    c.set(true);
    harness.StepFrames(1);
    EXPECT_EQ(PlateAlpha(*plate), 0) << c.name;
    // Needed for the blocked case, where Unblock would otherwise fall within the cool-down and be
    // ignored.
    harness.StepSeconds(BlockList::ChangeCooldown + 0.1f);
    c.set(false);
    harness.StepFrames(1);
    EXPECT_GT(PlateAlpha(*plate), 0) << c.name << " over";
  }

  // An id published later is checked at once; one too long to be an id blocks nothing.
  harness.StepSeconds(BlockList::ChangeCooldown + 0.1f);
  BlockList::Block(IdOf(7), "Later");
  // The order matters: the plate is hidden by the first id, so the 132-character one must make it
  // visible again.
  for (const auto& [id, hidden] : {std::pair{IdOf(7), true}, std::pair{IdOf(7) + std::string(100, 'h'), false}}) {
    peer.peer().SetPlayerProperties(*peer.peer().LocalPlayer(), {{std::string(Moderation::PlayerId::PropertyKey), id}});
    harness.StepFrames(5);
    EXPECT_EQ(plate->_blocked, hidden) << id.size();
    EXPECT_EQ(PlateAlpha(*plate) == 0, hidden) << id.size();
  }
}

}  // namespace
