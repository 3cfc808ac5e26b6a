/*
 * Checks that NetMessageCodec carries a message to bytes and back without loss and refuses frames
 * that are cut short, altered or inconsistent. Full supplies a richly filled message for the round
 * trip and for cutting at each length. The malformed cases patch encoded messages at offsets
 * worked out from the frame layout, so a change to field order or width in the codec means
 * revising those offsets. Framed corrects the length after an edit where the content, not the
 * length, is to be refused.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/NetMessageCodec.h"
#include "engine/net/WireWriter.h"

namespace {

using engine::net::DisconnectCause;
using engine::net::NetMessage;
using engine::net::NetMessageCodec;
using engine::net::NetOp;

// A message with every field away from its default, the way a room snapshot fills them.
NetMessage Full() {
  NetMessage m;
  m.from = 3;
  m.to = 7;
  m.op = NetOp::RoomJoined;
  m.reliable = false;
  m.actor = -2;
  m.number = 1001;
  m.extra = 0x7fffffff;
  // Together with extra above, this covers both ends of the int32 range, so all four bytes and the
  // sign must survive.
  m.timestamp = INT_MIN;
  m.target = 4;
  m.buffered = true;
  m.roomObject = true;
  m.text = "Night Owls";
  // Bytes above 0x7f here and the zero byte in the payload below must pass through unchanged.
  m.detail = "user-\xc3\xa9";
  m.payload = {0, 1, 255};
  m.filter = {9};
  m.settings.visible = false;
  m.settings.open = false;
  m.settings.maxPlayers = 8;
  m.settings.playerTtl = 60000;
  m.settings.emptyRoomTtl = 5000;
  m.settings.cleanupCacheOnLeave = false;
  m.settings.publishUserId = true;
  m.settings.lobbyProperties = {"map", "mode"};
  // The values cover a string, an int, a bool and a string list. The explicit types fix which kind
  // each property holds, and the comparison after decoding depends on the kind as well as the
  // value.
  m.settings.customProperties = {{"map", std::string("Coast Road")}, {"laps", int32_t{3}}, {"night", true},
                                 {"tags", std::vector<std::string>{"a", "b"}}};
  m.settings.masterOnlyProperties = {"map"};
  m.settings.password = "owl";
  m.cause = DisconnectCause::ServerTimeout;
  m.regions = {{"eu", "eu.moonlane.test:5055", 40}, {"us", "us.moonlane.test:5055", 110}};
  m.listings = {{"Night Owls", 2, 8, true, true, false, {{"map", std::string("Coast Road")}}},
                {"Gone", 0, 0, false, false, true, {}}};
  m.members = {{1, "u1", false, {1, 2}}, {2, "u2", true, {}}};
  NetMessage buffered;
  buffered.op = NetOp::Instantiate;
  buffered.actor = 1;
  buffered.number = 1001;
  buffered.text = "PlayerCar";
  buffered.payload = {5, 6};
  // The second entry keeps its defaults, so an empty message has to survive inside the list too.
  m.replay = {buffered, NetMessage{}};
  m.owners = {{1001, 1}, {2001, 2}};
  return m;
}

TEST(NetMessageCodecTest, CarriesEveryField) {
  const NetMessage sent = Full();
  auto read = NetMessageCodec::Decode(NetMessageCodec::Encode(sent));
  ASSERT_TRUE(read.has_value());
  const NetMessage& m = *read;
  EXPECT_EQ(m.from, 3);
  EXPECT_EQ(m.to, 7);
  EXPECT_EQ(m.op, NetOp::RoomJoined);
  EXPECT_FALSE(m.reliable);
  EXPECT_EQ(m.actor, -2);
  EXPECT_EQ(m.number, 1001);
  EXPECT_EQ(m.extra, 0x7fffffff);
  EXPECT_EQ(m.timestamp, INT_MIN);
  EXPECT_EQ(m.target, 4);
  EXPECT_TRUE(m.buffered);
  EXPECT_TRUE(m.roomObject);
  EXPECT_EQ(m.text, sent.text);
  EXPECT_EQ(m.detail, sent.detail);
  EXPECT_EQ(m.payload, sent.payload);
  EXPECT_EQ(m.filter, sent.filter);
  EXPECT_FALSE(m.settings.visible);
  EXPECT_FALSE(m.settings.open);
  EXPECT_EQ(m.settings.maxPlayers, 8);
  EXPECT_EQ(m.settings.playerTtl, 60000);
  EXPECT_EQ(m.settings.emptyRoomTtl, 5000);
  EXPECT_FALSE(m.settings.cleanupCacheOnLeave);
  EXPECT_TRUE(m.settings.publishUserId);
  EXPECT_EQ(m.settings.lobbyProperties, sent.settings.lobbyProperties);
  EXPECT_EQ(m.settings.customProperties, sent.settings.customProperties);
  EXPECT_EQ(m.settings.masterOnlyProperties, sent.settings.masterOnlyProperties);
  EXPECT_EQ(m.settings.password, "owl");
  EXPECT_EQ(m.cause, DisconnectCause::ServerTimeout);
  // The size checks are fatal because the lines after them index into the lists.
  ASSERT_EQ(m.regions.size(), 2u);
  EXPECT_EQ(m.regions[1].code, "us");
  EXPECT_EQ(m.regions[1].address, "us.moonlane.test:5055");
  EXPECT_EQ(m.regions[1].ping, 110);
  ASSERT_EQ(m.listings.size(), 2u);
  EXPECT_EQ(m.listings[0].name, "Night Owls");
  EXPECT_EQ(m.listings[0].playerCount, 2);
  EXPECT_EQ(m.listings[0].maxPlayers, 8);
  EXPECT_EQ(m.listings[0].properties, sent.listings[0].properties);
  EXPECT_FALSE(m.listings[1].open);
  EXPECT_FALSE(m.listings[1].visible);
  EXPECT_TRUE(m.listings[1].removed);
  ASSERT_EQ(m.members.size(), 2u);
  EXPECT_EQ(m.members[0].userId, "u1");
  EXPECT_EQ(m.members[0].properties, sent.members[0].properties);
  EXPECT_TRUE(m.members[1].inactive);
  EXPECT_EQ(m.members[1].actor, 2);
  ASSERT_EQ(m.replay.size(), 2u);
  EXPECT_EQ(m.replay[0].op, NetOp::Instantiate);
  EXPECT_EQ(m.replay[0].text, "PlayerCar");
  EXPECT_EQ(m.replay[0].payload, sent.replay[0].payload);
  EXPECT_EQ(m.owners, sent.owners);
  // Nothing else travels: the same message encodes to the same bytes after the trip.
  EXPECT_EQ(NetMessageCodec::Encode(m), NetMessageCodec::Encode(sent));
}

TEST(NetMessageCodecTest, RefusesEveryTruncation) {
  const auto frame = NetMessageCodec::Encode(Full());
  // Runs from an empty frame to one byte short of the whole; the full size is left out because
  // that one must decode.
  for (std::size_t size = 0; size < frame.size(); ++size) {
    std::vector<uint8_t> cut(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(NetMessageCodec::Decode(cut).has_value()) << "cut to " << size << " bytes";
  }
}

// Body offsets of the first fields: each field is a tag and its value, after the version byte
// and the 4-byte length.
constexpr std::size_t kHead = 5;
// Two tagged ints of 1 + 4 bytes precede the op, so its tag sits at 5 + 5 + 5 = 15 and its value
// at 16.
constexpr std::size_t kOpTag = kHead + 5 + 5;

// Rewrites the length so that a changed body still passes the length check.
std::vector<uint8_t> Framed(std::vector<uint8_t> frame) {
  // The length counts the body without the 5 head bytes and is stored low byte first: a body of
  // 300 bytes is written as 44, 1, 0, 0.
  const auto body = static_cast<uint32_t>(frame.size() - kHead);
  for (int i = 0; i < 4; ++i) frame[1 + i] = static_cast<uint8_t>(body >> (8 * i));
  return frame;
}

// The frame is built by a function, so each case edits a fresh copy of its own.
struct Refused {
  std::string name;
  std::function<std::vector<uint8_t>()> frame;
};

TEST(NetMessageCodecTest, RefusesMalformedFrames) {
  const auto plain = [] { return NetMessageCodec::Encode(NetMessage{}); };
  const std::vector<Refused> cases = {
      {"another version", [&] {
         auto f = plain();
         f[0] = NetMessageCodec::Version + 1;
         return f;
       }},
      {"a length that is not the body's", [&] {
         auto f = plain();
         f[1] += 1;
         return f;
       }},
      {"a byte after the message", [&] {
         auto f = plain();
         f.push_back(0);
         return f;
       }},
      {"an op past the last one", [&] {
         auto f = plain();
         f[kOpTag + 1] = 200;
         return f;
       }},
      {"a cause past the last one", [&] {
         NetMessage m;
         m.cause = DisconnectCause::ApplicationQuit;
         auto f = NetMessageCodec::Encode(m);
         auto g = plain();
         // The only byte that differs from a plain message is the cause.
         for (std::size_t i = 0; i < f.size(); ++i)
           if (f[i] != g[i]) f[i] = 99;
         return f;
       }},
      {"an int where the op's byte belongs", [&] {
         auto f = plain();
         f[kOpTag] = static_cast<uint8_t>(engine::net::WireTag::Int);
         // The op's value is one byte and an int's is four, so three zeros fill it up. The frame
         // is then consistent except for the type of this field.
         f.insert(f.begin() + kOpTag + 2, {0, 0, 0});
         return Framed(f);
       }},
      {"a replay inside a replayed message", [] {
         NetMessage inner;
         inner.replay.resize(1);
         NetMessage outer;
         outer.replay.push_back(inner);
         // The encoder leaves nested replays out; write one in by hand from the inner's own frame.
         auto innerFrame = NetMessageCodec::Encode(inner);
         auto f = NetMessageCodec::Encode(outer);
         auto emptyInner = NetMessageCodec::Encode(NetMessage{});
         // With its nested replay left out, inner is written just like an empty message, so that
         // message's body size tells how many bytes to replace.
         const std::size_t innerBody = emptyInner.size() - kHead;
         // outer body: its own fields ... replay count, then the inner body, then the owner count.
         const std::size_t at = f.size() - 5 - innerBody;
         // Swaps that stretch for innerFrame without its head, since a nested message carries no
         // version or length of its own. The new body is longer, so the outer length must be
         // rewritten.
         f.erase(f.begin() + static_cast<std::ptrdiff_t>(at), f.begin() + static_cast<std::ptrdiff_t>(at + innerBody));
         f.insert(f.begin() + static_cast<std::ptrdiff_t>(at), innerFrame.begin() + kHead, innerFrame.end());
         return Framed(f);
       }},
      {"a region count no frame can hold", [&] {
         auto f = plain();
         // The region count is the first of the five counts at the end, each a tagged int.
         const std::size_t at = f.size() - 5 * 5 + 1;
         // Low byte first this reads 0x7fffffff, over two billion regions in a frame of a few
         // dozen bytes or so; the count has to be refused before it is believed.
         f[at] = 0xff;
         f[at + 1] = 0xff;
         f[at + 2] = 0xff;
         f[at + 3] = 0x7f;
         return f;
       }},
      {"a negative member count", [&] {
         auto f = plain();
         // The members are the third of the five counts, so 3 * 5 bytes from the end, and the + 1
         // steps over the tag.
         const std::size_t at = f.size() - 3 * 5 + 1;
         // Sets only the sign bit of the highest byte, which turns a count of 0 into -2147483648.
         f[at + 3] = 0x80;
         return f;
       }},
  };
  for (const auto& c : cases) EXPECT_FALSE(NetMessageCodec::Decode(c.frame()).has_value()) << c.name;
  // The untouched frame reads, so each case above fails for its own change.
  EXPECT_TRUE(NetMessageCodec::Decode(plain()).has_value());
}

}  // namespace
