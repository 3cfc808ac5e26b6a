/*
 * Turns a NetMessage into a framed run of bytes and back. Encode lets a Writer walk the fields to
 * build the body, then puts the version and body length in front. Decode checks that head, then
 * lets a Reader walk the same fields in the same order and gives up at the first one that does not
 * fit. Nothing in the body names a field, so Writer and Reader must change together, and Version
 * with them.
 */
#include "engine/net/NetMessageCodec.h"

#include <limits>
#include <string>
#include <utility>

#include "engine/net/WireReader.h"
#include "engine/net/WireWriter.h"

namespace engine::net {
namespace {

// The last op and cause; values past them are refused.
constexpr uint8_t LastOp = static_cast<uint8_t>(NetOp::MasterSwitched);
// An enumerator added after the one named here is refused by Decode until the constant moves to
// it.
constexpr uint8_t LastCause = static_cast<uint8_t>(DisconnectCause::ApplicationQuit);

// The C++ type passed to NetworkValue picks the tag, so a field written with Int must be read with
// Int, even where a byte would hold it.
class Writer {
 public:
  void Int(int32_t v) { w_.WriteValue(NetworkValue(v)); }
  void Bool(bool v) { w_.WriteValue(NetworkValue(v)); }
  void Byte(uint8_t v) { w_.WriteValue(NetworkValue(v)); }
  void Text(const std::string& v) { w_.WriteValue(NetworkValue(v)); }
  void Bytes(const std::vector<uint8_t>& v) { w_.WriteValue(NetworkValue(v)); }
  void Texts(const std::vector<std::string>& v) { w_.WriteValue(NetworkValue(v)); }
  void Table(const NetworkPropertyTable& t) { w_.WriteTable(t); }
  void Count(std::size_t n) {
    constexpr std::size_t limit = std::numeric_limits<int32_t>::max();
    Int(static_cast<int32_t>(n > limit ? limit : n));
  }
  void Message(const NetMessage& m, bool nested);
  std::vector<uint8_t> Take() { return w_.Take(); }

 private:
  void Settings(const RoomSettings& s);
  WireWriter w_;
};

void Writer::Settings(const RoomSettings& s) {
  Bool(s.visible);
  Bool(s.open);
  Int(s.maxPlayers);
  Int(s.playerTtl);
  Int(s.emptyRoomTtl);
  Bool(s.cleanupCacheOnLeave);
  Bool(s.publishUserId);
  Texts(s.lobbyProperties);
  Table(s.customProperties);
  Texts(s.masterOnlyProperties);
  Text(s.password);
}

// The order of these calls is the wire format; Reader::Message and Reader::Settings repeat it call
// for call.
void Writer::Message(const NetMessage& m, bool nested) {
  Int(m.from);
  Int(m.to);
  Byte(static_cast<uint8_t>(m.op));
  Bool(m.reliable);
  Int(m.actor);
  Int(m.number);
  Int(m.extra);
  Int(m.timestamp);
  Int(m.target);
  Bool(m.buffered);
  Bool(m.roomObject);
  Text(m.text);
  Text(m.detail);
  Bytes(m.payload);
  Bytes(m.filter);
  Settings(m.settings);
  Byte(static_cast<uint8_t>(m.cause));
  Count(m.regions.size());
  for (const auto& r : m.regions) {
    Text(r.code);
    Text(r.address);
    Int(r.ping);
  }
  Count(m.listings.size());
  for (const auto& l : m.listings) {
    Text(l.name);
    Int(l.playerCount);
    Int(l.maxPlayers);
    Bool(l.open);
    Bool(l.visible);
    Bool(l.removed);
    Table(l.properties);
  }
  Count(m.members.size());
  for (const auto& member : m.members) {
    Int(member.actor);
    Text(member.userId);
    Bool(member.inactive);
    Bytes(member.properties);
  }
  // A replayed message never carries a replay of its own.
  Count(nested ? 0 : m.replay.size());
  // A nested message still writes its replay count, as 0, so both levels have the same layout;
  // anything in its own replay is left out.
  if (!nested)
    for (const auto& r : m.replay) Message(r, true);
  Count(m.owners.size());
  for (const auto& [view, owner] : m.owners) {
    Int(view);
    Int(owner);
  }
}

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : r_(bytes) {}

  bool Int(int32_t& out) { return Take(out); }
  bool Bool(bool& out) { return Take(out); }
  bool Byte(uint8_t& out) { return Take(out); }
  bool Text(std::string& out) { return Take(out); }
  bool Bytes(std::vector<uint8_t>& out) { return Take(out); }
  bool Texts(std::vector<std::string>& out) { return Take(out); }
  bool Table(NetworkPropertyTable& out) {
    auto table = r_.ReadTable();
    // Only player tables carry a nickname; none of these do.
    if (!table || table->nickname) return false;
    out = std::move(table->properties);
    return true;
  }
  /// A count of records, each of which takes at least `minBytesEach` more bytes.
  bool Count(std::size_t& out, std::size_t minBytesEach) {
    int32_t n = 0;
    // Bounds the count by the bytes left before the caller resizes a vector to it. With 40 bytes
    // left and 15 per region, 40 / 15 gives 2, so a count of 3 is refused without allocating.
    // Dividing also avoids the overflow that multiplying the count could cause.
    if (!Int(n) || n < 0 || static_cast<std::size_t>(n) > r_.Remaining() / minBytesEach) return false;
    out = static_cast<std::size_t>(n);
    return true;
  }
  bool Message(NetMessage& m, bool nested);
  bool AtEnd() const { return r_.AtEnd(); }

 private:
  // Reads one tagged value and accepts it only if it holds exactly T; there is no conversion
  // between types. On failure `out` keeps its old value.
  template <class T>
  bool Take(T& out) {
    auto value = r_.ReadValue();
    auto* typed = value ? std::get_if<T>(&*value) : nullptr;
    if (!typed) return false;
    out = std::move(*typed);
    return true;
  }
  bool Settings(RoomSettings& s);

  WireReader r_;
};

bool Reader::Settings(RoomSettings& s) {
  // && runs left to right and stops at the first failure, so the fields are read in the order
  // Writer::Settings wrote them.
  return Bool(s.visible) && Bool(s.open) && Int(s.maxPlayers) && Int(s.playerTtl) && Int(s.emptyRoomTtl) &&
         Bool(s.cleanupCacheOnLeave) && Bool(s.publishUserId) && Texts(s.lobbyProperties) &&
         Table(s.customProperties) && Texts(s.masterOnlyProperties) && Text(s.password);
}

// Smallest wire size of one record of each list: a tagged int is 5 bytes, a tagged bool 2, a
// tagged string or byte array 5, a table 4.
constexpr std::size_t RegionBytes = 5 + 5 + 5;
// In field order: name, two counts, three flags and an empty table, 25 bytes in all. A new listing
// field has to be added here too.
constexpr std::size_t ListingBytes = 5 + 5 + 5 + 2 + 2 + 2 + 4;
constexpr std::size_t MemberBytes = 5 + 5 + 2 + 5;
constexpr std::size_t OwnerBytes = 5 + 5;
// A floor, not the exact minimum: the seven ints (35), two strings and two byte arrays (20) and
// the settings' three ints (15) already make 70. A floor set too high would refuse valid short
// replays.
constexpr std::size_t MessageBytes = 64;

// On false, `m` may be partly filled, so the caller has to discard it, as Decode does.
bool Reader::Message(NetMessage& m, bool nested) {
  uint8_t op = 0, cause = 0;
  if (!(Int(m.from) && Int(m.to) && Byte(op) && Bool(m.reliable) && Int(m.actor) && Int(m.number) && Int(m.extra) &&
        Int(m.timestamp) && Int(m.target) && Bool(m.buffered) && Bool(m.roomObject) && Text(m.text) &&
        Text(m.detail) && Bytes(m.payload) && Bytes(m.filter) && Settings(m.settings) && Byte(cause)))
    return false;
  // Checked while still plain bytes, so no value outside the enum's range reaches the message.
  if (op > LastOp || cause > LastCause) return false;
  m.op = static_cast<NetOp>(op);
  m.cause = static_cast<DisconnectCause>(cause);

  std::size_t n = 0;
  if (!Count(n, RegionBytes)) return false;
  m.regions.resize(n);
  for (auto& r : m.regions)
    if (!(Text(r.code) && Text(r.address) && Int(r.ping))) return false;
  if (!Count(n, ListingBytes)) return false;
  m.listings.resize(n);
  for (auto& l : m.listings)
    if (!(Text(l.name) && Int(l.playerCount) && Int(l.maxPlayers) && Bool(l.open) && Bool(l.visible) &&
          Bool(l.removed) && Table(l.properties)))
      return false;
  if (!Count(n, MemberBytes)) return false;
  m.members.resize(n);
  for (auto& member : m.members)
    if (!(Int(member.actor) && Text(member.userId) && Bool(member.inactive) && Bytes(member.properties)))
      return false;
  // A nested message with a replay count above 0 is refused, which stops the recursion at one
  // level however the bytes are made up.
  if (!Count(n, MessageBytes) || (nested && n > 0)) return false;
  m.replay.resize(n);
  for (auto& r : m.replay)
    if (!Message(r, true)) return false;
  if (!Count(n, OwnerBytes)) return false;
  m.owners.resize(n);
  for (auto& [view, owner] : m.owners)
    if (!(Int(view) && Int(owner))) return false;
  return true;
}

}  // namespace

// The body is built first because its length goes in front of it.
std::vector<uint8_t> NetMessageCodec::Encode(const NetMessage& message) {
  Writer body;
  body.Message(message, false);
  auto bytes = body.Take();
  WireWriter frame;
  frame.WriteByte(Version);
  frame.WriteInt(static_cast<int32_t>(bytes.size()));
  auto out = frame.Take();
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

std::optional<NetMessage> NetMessageCodec::Decode(std::span<const uint8_t> frame) {
  // The limit applies to the body; the 5 is the head, one version byte and a four-byte length.
  if (frame.size() > MaxFrameBytes + 5) return std::nullopt;
  WireReader head(frame.first(std::min<std::size_t>(frame.size(), 5)));
  auto version = head.ReadByte();
  auto length = head.ReadInt();
  // The stated length must match the rest exactly: a 105-byte frame has to say 100. Both optionals
  // are tested before they are read, and the size check comes before subspan(5), which needs at
  // least five bytes.
  if (!version || *version != Version || !length || *length < 0 ||
      static_cast<std::size_t>(*length) != frame.size() - 5)
    return std::nullopt;
  Reader reader(frame.subspan(5));
  NetMessage message;
  // AtEnd refuses a body that parses but has bytes left over, such as one with extra fields at the
  // end.
  if (!reader.Message(message, false) || !reader.AtEnd()) return std::nullopt;
  return message;
}

}  // namespace engine::net
