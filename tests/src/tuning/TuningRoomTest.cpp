/*
 * Follows "LoadTuners" records between a hosted room and scripted peers. One test starts from the
 * game's own car, whose stored record must reach a peer in the room and one that joins afterwards;
 * the other sends records at the local copy of a peer's car and checks whose are taken. Peers keep
 * the calls they receive, and the payloads are unzipped back to JSON for comparison. Delivery
 * takes frames, so results are read after waiting or stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TuningCar.h"
#include "backend/Zipper.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "support/NetworkTestSupport.h"
#include "tuning/DataHelper.h"
#include "tuning/TuningManager.h"

namespace {

namespace net = engine::net;
using test::TuningCar;

constexpr const char* kPrefab = "Networked Tuning Car";

// The value is spliced in unquoted and so must be valid JSON itself: "0.5" gives {"v":0.5} under
// MainGlass.
TuningData Glass(const char* value) { return TuningData({{"MainGlass", std::string(R"({"v":)") + value + "}"}}); }

class TuningRoomTest : public nettest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    net::NetworkPrefabPool::Add(TuningCar::NetworkedTemplate("NetCar"));
  }

  /// The records "LoadTuners" brought to a peer, unzipped, in arrival order.
  static std::vector<std::string> Records(const net::ScriptedPeer& peer) {
    std::vector<std::string> found;
    // A payload that can't be unzipped within the size limit becomes "?", so it still counts as a
    // record and fails the comparison instead of vanishing.
    for (const auto& call : peer.calls())
      if (call.method == "LoadTuners")
        if (const auto* zipped = net::ArgAs<std::vector<uint8_t>>(call.args, 0))
          found.push_back(Zipper::UnzipToString(*zipped, TuningManager::kMaxPeerRecordSize).value_or("?"));
    return found;
  }
};

TEST_F(TuningRoomTest, TheOwnCarSendsItsStoredRecordToTheRoomAndLaterJoinersGetIt) {
  net::ScriptedPeer a("A"), late("Late");
  GameHostsWith({&a});
  // Saved before the car exists, because the car is expected to hold the record right after
  // Instantiate, with no frame in between.
  DataHelper::Save("NetCar_tuning", Glass("0.5"));
  engine::GameObject* car = net::NetworkClient::Instantiate(kPrefab, {}, {});
  ASSERT_NE(car, nullptr);
  auto* manager = car->GetComponent<TuningManager>();
  ASSERT_TRUE(manager->view && manager->view->isMine);
  EXPECT_EQ(manager->currentData.ToJson(), Glass("0.5").ToJson());

  ASSERT_TRUE(Until([&] { return Records(a).size() == 1; }));
  EXPECT_EQ(Records(a)[0], Glass("0.5").ToJson());
  Connect(late);
  ASSERT_TRUE(late.peer().JoinRoom("R"));
  ASSERT_TRUE(Until([&] { return Records(late).size() == 1; }));
  EXPECT_EQ(Records(late)[0], Glass("0.5").ToJson());
}

TEST_F(TuningRoomTest, APeersCopyTakesARecordOnlyFromThePlayerWhoControlsIt) {
  net::ScriptedPeer owner("Owner"), other("Other");
  GameHostsWith({&owner, &other});
  // This device's own tuning of the model is not the owner's: the copy waits for the owner's record.
  DataHelper::Save("NetCar_tuning", Glass("0.3"));
  const int viewId = owner.peer().InstantiateView(kPrefab, {}, {});
  ASSERT_NE(viewId, 0);
  ASSERT_TRUE(Until([&] { return net::NetworkView::Find(viewId) != nullptr; }));
  auto* manager = net::NetworkView::Find(viewId)->GetComponent<TuningManager>();
  ASSERT_TRUE(manager->view);
  EXPECT_FALSE(manager->view->isMine);
  EXPECT_EQ(manager->view->controllerActor, owner.Actor());
  // Ten frames give a wrong load of the local 0.3 time to show.
  harness.StepFrames(10);
  EXPECT_NE(manager->currentData.ToJson(), Glass("0.3").ToJson()) << "the copy loaded this device's saved tuning";

  auto send = [&](net::ScriptedPeer& from, const char* glass) {
    from.peer().SendRpc(viewId, "LoadTuners", net::RpcTarget::AllBuffered, {Zipper::Zip(Glass(glass).ToJson())});
    harness.StepFrames(10);
  };
  send(other, "0.9");
  EXPECT_NE(manager->currentData.ToJson(), Glass("0.9").ToJson()) << "a record from a player without the car";
  send(owner, "0.7");
  EXPECT_EQ(manager->currentData.ToJson(), Glass("0.7").ToJson());
  // Handed to the other player, the car takes that player's records and no longer its first owner's.
  owner.peer().TransferOwnership(viewId, other.Actor());
  // The next two sends only mean something once the new owner is known here.
  ASSERT_TRUE(Until([&] { return net::NetworkView::Find(viewId)->OwnerActorNr() == other.Actor(); }));
  send(owner, "0.2");
  EXPECT_EQ(manager->currentData.ToJson(), Glass("0.7").ToJson());
  // This equals the locally saved 0.3, but the copy held 0.7 until now, so the change comes from
  // the record.
  send(other, "0.3");
  EXPECT_EQ(manager->currentData.ToJson(), Glass("0.3").ToJson());
}

}  // namespace
