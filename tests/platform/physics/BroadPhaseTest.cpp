#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/BroadPhase.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using detail::BroadPhase;
using Pairs = std::set<std::pair<int, int>>;

// A seeded scene of small boxes spread over a stretch of highway plus a few long ones (road pieces,
// barriers) that the sweep keeps aside; its pairs and queries are checked against testing every box.
class BroadPhaseTest : public test::EngineTest {
 protected:
  // Long boxes are long along a random axis unless one is given.
  static Bounds RandomBox(bool large, int longAxis = -1) {
    Vector3 center(Random::Range(-20.0f, 20.0f), Random::Range(-2.0f, 2.0f), Random::Range(-300.0f, 300.0f));
    Vector3 size(Random::Range(0.2f, 6.0f), Random::Range(0.2f, 3.0f), Random::Range(0.2f, 8.0f));
    if (large) {
      float length = Random::Range(150.0f, 1200.0f);
      int axis = longAxis >= 0 ? longAxis : Random::Range(0, 3);
      size = Vector3(axis == 0 ? length : size.x, axis == 1 ? length : size.y, axis == 2 ? length : size.z);
    }
    return Bounds(center, size);
  }

  void MakeScene(int count) {
    ids.resize(static_cast<size_t>(count));
    boxes.resize(ids.size());
    for (int i = 0; i < count; ++i) {
      ids[static_cast<size_t>(i)] = i;
      boxes[static_cast<size_t>(i)] = RandomBox(i % 25 == 0);
    }
  }

  void Rebuild() {
    std::vector<BroadPhase<int>::Entry> entries;
    for (size_t i = 0; i < ids.size(); ++i) entries.push_back({boxes[i], &ids[i], ids[i]});
    broad.Rebuild(entries);
  }

  Pairs Found() const {
    Pairs found;
    broad.ForEachPair([&](int* a, int* b) {
      auto key = std::minmax(*a, *b);
      EXPECT_TRUE(found.insert(key).second) << "pair reported twice: " << key.first << ", " << key.second;
    });
    return found;
  }

  Pairs Expected() const {
    Pairs expected;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        if (boxes[i].Intersects(boxes[j])) expected.insert({static_cast<int>(i), static_cast<int>(j)});
    return expected;
  }

  void ExpectQueriesMatch(int queries) const {
    for (int q = 0; q < queries; ++q) {
      Bounds area = RandomBox(q % 10 == 0);
      std::set<int> found, expected;
      broad.Query(area, [&](int* v) { EXPECT_TRUE(found.insert(*v).second); });
      for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].Intersects(area)) expected.insert(static_cast<int>(i));
      ASSERT_EQ(found, expected) << "query " << q;
    }
  }

  std::vector<int> ids;
  std::vector<Bounds> boxes;
  BroadPhase<int> broad;
};

TEST_F(BroadPhaseTest, PairsAndQueriesMatchTestingEveryBoxWhileBoxesMove) {
  for (int seed : {1, 2, 3, 4}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    MakeScene(400);
    Rebuild();
    ASSERT_EQ(Found(), Expected());
    ExpectQueriesMatch(50);
    // Steps of traffic: everything drifts, some boxes jump far, one grows long or shrinks back.
    for (int step = 0; step < 20; ++step) {
      for (Bounds& b : boxes) b.center += Vector3(Random::Range(-0.5f, 0.5f), 0, Random::Range(-3.0f, 3.0f));
      for (int k = 0; k < 5; ++k) boxes[static_cast<size_t>(Random::Range(0, 400))] = RandomBox(false);
      boxes[static_cast<size_t>(Random::Range(0, 400))] = RandomBox(step % 2 == 0);
      if (!broad.Refresh([&](const int* v) { return boxes[static_cast<size_t>(*v)]; })) Rebuild();
      ASSERT_EQ(Found(), Expected()) << "step " << step;
    }
    ExpectQueriesMatch(50);
  }
}

TEST_F(BroadPhaseTest, SingleMovesKeepQueriesRightOnceSorted) {
  Random::InitState(7);
  MakeScene(200);
  Rebuild();
  std::vector<int> slots(ids.size());
  broad.Placed([&](int* v, int slot) { slots[static_cast<size_t>(*v)] = slot; });
  for (int k = 0; k < 60; ++k) {
    auto i = static_cast<size_t>(Random::Range(0, 200));
    boxes[i] = RandomBox(slots[i] < 0, 2);  // along the sweep (the scene spreads along z): long stays long
    ASSERT_TRUE(broad.Move(slots[i], &ids[i], boxes[i]));
  }
  // A box that turns long cannot stay in the sweep: the caller is told to rebuild.
  auto shortOne = static_cast<size_t>(std::find_if(slots.begin(), slots.end(), [](int s) { return s >= 0; }) - slots.begin());
  EXPECT_FALSE(broad.Move(slots[shortOne], &ids[shortOne], Bounds(Vector3::zero(), Vector3(1, 1, 500))));
  broad.SortIfMoved();
  ExpectQueriesMatch(100);
  EXPECT_EQ(Found(), Expected());
}

// Boxes that only touch, end to end along the sweep (cars queued bumper to bumper), are a pair.
TEST_F(BroadPhaseTest, PairsBoxesThatTouchOnTheSweepAxis) {
  ids = {0, 1, 2};
  boxes = {Bounds(Vector3(0, 0, 0), Vector3(2, 1, 4)), Bounds(Vector3(0, 0, 4), Vector3(2, 1, 4)),
           Bounds(Vector3(0, 0, 40), Vector3(2, 1, 4))};
  Rebuild();
  EXPECT_EQ(Found(), (Pairs{{0, 1}}));
}

// Boxes that start at the same point on the sweep come out in id order, whatever order they were
// handed in, so contacts are reported the same way from run to run.
TEST_F(BroadPhaseTest, EqualStartsAreOrderedById) {
  ids = {0, 1, 2, 3};
  boxes.assign(4, Bounds(Vector3(0, 0, 0), Vector3(2, 1, 4)));
  boxes[3] = Bounds(Vector3(0, 0, 50), Vector3(2, 1, 4));
  auto pairsInOrder = [&](std::vector<size_t> order) {
    std::vector<BroadPhase<int>::Entry> entries;
    for (size_t i : order) entries.push_back({boxes[i], &ids[i], ids[i]});
    broad.Rebuild(entries);
    std::vector<std::pair<int, int>> pairs;
    broad.ForEachPair([&](int* a, int* b) { pairs.push_back({*a, *b}); });
    return pairs;
  };
  auto forward = pairsInOrder({0, 1, 2, 3});
  EXPECT_EQ(forward, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}}));
  EXPECT_EQ(pairsInOrder({2, 3, 1, 0}), forward);
  EXPECT_EQ(pairsInOrder({1, 0, 3, 2}), forward);
}

}  // namespace
