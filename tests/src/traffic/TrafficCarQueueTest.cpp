#include "traffic/TrafficCarQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Cars go round the queue many times over; order must hold through every slide of the storage.
TEST(TrafficCarQueueTest, KeepsFirstInFirstOutWhileCyclingThroughItsStorage) {
  TrafficCarQueue<int> queue;
  std::vector<int> out;
  int next = 0;
  for (int i = 0; i < 5; ++i) queue.emplace_back(next++);
  for (int round = 0; round < 1000; ++round) {
    // Uneven take and give, so the head lands everywhere in the storage.
    int take = round % 3 == 0 ? 2 : 1;
    for (int k = 0; k < take && !queue.empty(); ++k) {
      out.push_back(queue.front());
      queue.pop_front();
    }
    queue.emplace_back(next++);
    if (round % 3 == 0) queue.emplace_back(next++);
  }
  while (!queue.empty()) {
    out.push_back(queue.front());
    queue.pop_front();
  }
  ASSERT_EQ(static_cast<int>(out.size()), next);
  for (int i = 0; i < next; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], i);
  EXPECT_EQ(queue.size(), 0u);
}

}  // namespace
