/*
 * Sends a traffic car's body state from a master to a copy, then sends again after one change to
 * show that only the changed item travels.
 */
#include "sync/TrafficCarPacket.h"

#include <gtest/gtest.h>

#include <vector>

#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"

namespace {

TEST(TrafficCarPacketTest, BodyItemsStartAtBitZeroAndAFullPacketIsThirtyTwoBytes) {
  TrafficCarPacket master(true, true);
  master.current = {{3, 0, 400}, engine::Quaternion::Euler(0, 180, 0), {0, 0, -25}, {0, 0.1f, 0}};
  std::vector<uint8_t> buffer;
  ByteWriter writer(buffer);
  ASSERT_TRUE(master.Send(writer));
  // Two mask bytes, 12 for the position and 6 each for rotation, velocity and angular velocity.
  EXPECT_EQ(buffer.size(), 32u);
  EXPECT_EQ(buffer[0] | buffer[1] << 8, 0x000F);

  TrafficCarPacket copy(true, true);
  ByteReader reader(buffer);
  ASSERT_TRUE(copy.Receive(reader));
  EXPECT_EQ(copy.receivedMask, 0x000F);
  EXPECT_TRUE(copy.received.position.Equals(master.current.position));
  EXPECT_LT(engine::Quaternion::Angle(copy.received.rotation, master.current.rotation), 0.1f);
  EXPECT_EQ(copy.received.velocity.z, -25.0f);

  // Only the position moved.
  master.current.position.z += 1;
  writer.Clear();
  ASSERT_TRUE(master.Send(writer));
  // Mask and position only: 2 + 12.
  EXPECT_EQ(buffer.size(), 14u);
}

}  // namespace
