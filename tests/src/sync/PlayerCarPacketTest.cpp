/*
 * Drives the player car's packet from both ends: a sender serialises its current state tick by
 * tick, and a second packet object reads the bytes into its received state. A packet starts with a
 * two-byte mask, followed by the items whose bits are set. An item goes out when it has moved far
 * enough from the value last written, and at fixed ticks the whole state goes out regardless.
 * Sending therefore depends on earlier ticks, which is why many tests spend a first tick on
 * setting the baseline.
 */
#include "sync/PlayerCarPacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// One end of a car's stream: the packet, its reused buffer and the last bytes it produced.
struct Sender {
  PlayerCarPacket car{true, true};
  std::vector<uint8_t> buffer;
  // Writes into the member above, so buffer has to be declared, and thereby constructed, first.
  ByteWriter writer{buffer};

  // One serialisation tick; the bytes, or empty when nothing went out.
  std::vector<uint8_t> Tick() {
    // The buffer is reused; without clearing, a packet would follow the bytes of the one before
    // it.
    writer.Clear();
    return car.Send(writer) ? buffer : std::vector<uint8_t>{};
  }
};

bool Deliver(PlayerCarPacket& to, const std::vector<uint8_t>& bytes) {
  ByteReader reader(bytes);
  return to.Receive(reader);
}

TEST(PlayerCarPacketTest, GasPositionAndRotationMakeTheTwentyOneByteExample) {
  Sender s;
  s.car.current.gas = 1.0f;
  s.car.current.steer = -1.0f;  // sent as 0, unchanged from the start
  // The gear starts at 3 on both the current state and the wire comparison is against 0, so
  // setting 0 keeps it out of this packet.
  s.car.current.gear = 0;
  s.car.current.body.position = {0, 0, 100};
  s.car.current.body.rotation = Quaternion::identity();
  // The mask 0x0181 has the bits of gas (0), position (7) and rotation (8). Gas takes one byte,
  // position three floats and rotation six bytes, which are all zero for identity: 2 + 1 + 12 + 6
  // = 21.
  EXPECT_EQ(s.Tick(), (std::vector<uint8_t>{0x81, 0x01, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                            0x00, 0xC8, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
  // Nothing changed: nothing is sent.
  EXPECT_TRUE(s.Tick().empty());
  s.car.current.gas = 0.5f;
  // 0.5 * 255 = 127.5 goes out as 128 (0x80).
  EXPECT_EQ(s.Tick(), (std::vector<uint8_t>{0x01, 0x00, 0x80}));
}

TEST(PlayerCarPacketTest, FirstTickSendsEverythingAwayFromZeroAndCarsWithoutGearboxSendThree) {
  Sender s;
  s.car.current.body.position = {0.01f, 0, 0};  // within 0.05 m of the origin
  // Steering 0 goes out as the unit byte 128; the all-zero start rotation is 180 degrees from identity.
  auto bytes = s.Tick();
  // Two mask bytes, steering, gear and six bytes of rotation; the position lies within its
  // threshold and stays out.
  ASSERT_EQ(bytes.size(), 2u + 1 + 1 + 6);
  EXPECT_EQ(bytes[0] | bytes[1] << 8, 1 << 2 | 1 << 5 | 1 << 8);
  EXPECT_EQ(bytes[2], 128);
  EXPECT_EQ(bytes[3], 3);

  PlayerCarPacket copy(true, true);
  ASSERT_TRUE(Deliver(copy, bytes));
  EXPECT_EQ(copy.received.steer.value, 128);
  EXPECT_FLOAT_EQ(copy.received.steer.ToFloat(), 128.0f / 255.0f);
  EXPECT_EQ(copy.received.gear, 3);
}

TEST(PlayerCarPacketTest, ParkedCarSendsNothingUntilTheSeventiethTickThenEverything) {
  Sender s;
  s.car.current.body.position = {5, 0, 5};
  std::vector<int> sentOn;
  std::vector<uint8_t> full;
  // Runs one tick past 140 to catch a second full packet. The full sends fall on multiples of 70,
  // not 70 ticks after the last send: the first comes 69 ticks after tick 1.
  for (int tick = 1; tick <= 141; ++tick) {
    auto bytes = s.Tick();
    if (bytes.empty()) continue;
    sentOn.push_back(tick);
    if (tick == 70) full = bytes;
  }
  EXPECT_EQ(sentOn, (std::vector<int>{1, 70, 140}));
  // Eleven items: 2 mask bytes, 7 for the inputs, 12 for the position and 6 each for rotation,
  // velocity and angular velocity.
  ASSERT_EQ(full.size(), 39u);
  EXPECT_EQ(full[0] | full[1] << 8, 0x07FF);
}

// Each case brackets one threshold with an offset just below and one just above it. Steering uses
// 2 * d because the range -1..1 is halved to 0..1 before sending, so a raw change of 0.018 counts
// as 0.009.
TEST(PlayerCarPacketTest, ItemsGoOutOnlyOnceTheyMovedByTheirThreshold) {
  struct Case {
    const char* name;
    int bit;
    std::function<void(CarSyncState&, float)> change;
    float below, at;
  };
  constexpr float deg = 0.017453292f;
  const Case cases[] = {
      {"gas", PlayerCarPacket::Gas, [](CarSyncState& c, float d) { c.gas = 0.5f + d; }, 0.009f, 0.011f},
      {"steer, of the sent value", PlayerCarPacket::Steer, [](CarSyncState& c, float d) { c.steer = 2 * d; }, 0.009f,
       0.011f},
      {"position", PlayerCarPacket::Position, [](CarSyncState& c, float d) { c.body.position = {10, 0, 10 + d}; },
       0.049f, 0.051f},
      {"rotation", PlayerCarPacket::Rotation,
       [](CarSyncState& c, float d) { c.body.rotation = Quaternion::Euler(0, 30 + d, 0); }, 0.45f, 0.55f},
      {"velocity", 9, [](CarSyncState& c, float d) { c.body.velocity = {0, 0, 20 + d}; }, 0.19f, 0.21f},
      {"angular velocity", 10, [](CarSyncState& c, float d) { c.body.angularVelocity = {0, 0.5f + d * deg, 0}; },
       0.49f, 0.51f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sender s;
    c.change(s.car.current, 0);
    s.Tick();
    c.change(s.car.current, c.below);
    // The change held back must not become the new baseline: the next one is 0.011 from the start
    // for gas, but only 0.002 from this one.
    EXPECT_TRUE(s.Tick().empty());
    c.change(s.car.current, c.at);
    auto bytes = s.Tick();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 1 << c.bit);
  }
}

TEST(PlayerCarPacketTest, InputsCompareWithTheRawValueLastWritten) {
  Sender s;
  s.Tick();
  std::vector<int> sentOn;
  for (int tick = 1; tick <= 9; ++tick) {
    // Each tick adds 0.004, below the threshold of 0.01, so comparing with the previous tick would
    // send nothing. Measured from the last value written, the change reaches 0.012 on every third
    // tick.
    s.car.current.gas = 0.004f * static_cast<float>(tick);
    if (!s.Tick().empty()) sentOn.push_back(tick);
  }
  EXPECT_EQ(sentOn, (std::vector<int>{3, 6, 9}));
}

TEST(PlayerCarPacketTest, FullStateArrivesWithItsWireLosses) {
  Sender s;
  CarSyncState& c = s.car.current;
  c = {0.25f, 1.0f, -0.5f, 0.1f, 2, 0x0F, true, false, true, {}};
  c.body = {{12.5f, 1, -300}, Quaternion::Euler(2, 95, -3), {0.1f, 0, 70000}, {0, 0.2f, 0}};
  PlayerCarPacket copy(true, true);
  ASSERT_TRUE(Deliver(copy, s.Tick()));
  const ReceivedCarState& r = copy.received;
  EXPECT_EQ(r.mask, 0x07FF);
  // 0.25 * 255 = 63.75 rounds to 64. Steering -0.5 maps to 0.25 and so gives the same byte.
  EXPECT_EQ(r.gas.value, 64);
  EXPECT_EQ(r.brake.value, 255);
  EXPECT_EQ(r.steer.value, 64);
  EXPECT_EQ(r.indicators, 2);
  EXPECT_EQ(r.gear, 0x0F);
  EXPECT_TRUE(r.lowBeam);
  EXPECT_FALSE(r.highBeam);
  EXPECT_TRUE(r.shifting);
  EXPECT_TRUE(r.body.position.Equals(c.body.position));
  EXPECT_LT(Quaternion::Angle(r.body.rotation, c.body.rotation), 0.1f);
  EXPECT_EQ(r.body.velocity.x, 0.0999755859375f);
  EXPECT_EQ(r.body.velocity.z, std::numeric_limits<float>::infinity());
  EXPECT_NEAR(r.body.angularVelocity.y, 0.2f, 1e-3f);
}

TEST(PlayerCarPacketTest, WithoutVelocityTheAngularVelocityTakesBitNine) {
  PlayerCarPacket car(false, true);
  EXPECT_FALSE(car.VelocityBit());
  EXPECT_EQ(car.AngularVelocityBit(), 9);
  // One item fewer than the eleven of a full packet, so the items behind the velocity move down
  // one bit.
  EXPECT_EQ(car.packet.syncItems.size(), 10u);
}

TEST(PlayerCarPacketTest, PacketsShorterThanTheirMaskAreDroppedWhole) {
  Sender s;
  s.car.current.gas = 0.7f;
  s.car.current.body.position = {1, 2, 3};
  auto bytes = s.Tick();
  PlayerCarPacket copy(true, true);
  // A marker value: it would change if a short packet were applied in part before being refused.
  copy.received.gas.value = 9;
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(Deliver(copy, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size))));
    EXPECT_EQ(copy.received.gas.value, 9);
    EXPECT_EQ(copy.received.mask, 0);
  }
  EXPECT_TRUE(Deliver(copy, bytes));
  EXPECT_EQ(copy.received.gas.value, 178);  // 178.5, halves to even
}

TEST(PlayerCarPacketTest, MaskBitsBeyondTheReceiversItemsAreIgnored) {
  PlayerCarPacket copy(false, false);
  // Gas, then a bit 12 that no item of this car has.
  ASSERT_TRUE(Deliver(copy, {0x01, 0x10, 0xFF}));
  // The bytes 01 10 form the mask 0x1001; the unknown bit 12 is removed from what the receiver
  // reports, and the packet is still accepted.
  EXPECT_EQ(copy.received.mask, 0x0001);
  EXPECT_EQ(copy.received.gas.value, 255);
}

}  // namespace
