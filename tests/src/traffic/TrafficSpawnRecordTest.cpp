/*
 * Sends spawn records through their argument form and back, once alone and once as the second of a
 * batch, and checks that both readers agree on which to refuse. Refusal covers values that are not
 * finite as well as finite ones that are far too large.
 */
#include "traffic/TrafficSpawnRecord.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TrafficSpawnRecordTest, RecordsWithAStartOrSpeedNoCarCouldHaveAreRefusedSingleAndInABatch) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    engine::Vector3 start;
    float speed;
    bool read;
  } cases[] = {
      {"on the road", {5.6f, 0, 420}, 27, true},
      {"far down the road", {-1.9f, 0, 60000}, 0, true},
      {"not a number", {nan, 0, 0}, 27, false},
      {"infinitely ahead", {0, 0, inf}, 27, false},
      {"finite but absurd", {0, 0, 1e30f}, 27, false},
      {"below the world", {0, -2e5f, 0}, 27, false},
      {"an absurd speed", {0, 0, 10}, 1e30f, false},
      {"a speed not a number", {0, 0, 10}, nan, false},
  };
  // Slot numbers are valid in both records, so the start or speed alone decides the outcome.
  for (const auto& c : cases) {
    TrafficSpawnRecord record;
    record.slot = 3;
    record.start = c.start;
    record.carSpeed = c.speed;
    TrafficSpawnRecord single;
    EXPECT_EQ(TrafficSpawnRecord::FromArgs(record.ToArgs(), single), c.read) << c.name;
    TrafficSpawnRecord fine;
    fine.slot = 4;
    std::vector<TrafficSpawnRecord> batch;
    EXPECT_EQ(TrafficSpawnRecord::FromBatchArgs(TrafficSpawnRecord::BatchArgs({fine, record}), batch), c.read)
        << c.name;
    // The first record is good in every case, yet a refused second one must leave the batch empty
    // rather than holding one entry.
    EXPECT_EQ(batch.size(), c.read ? 2u : 0u) << "a batch is read whole or not at all";
  }
}

}  // namespace
