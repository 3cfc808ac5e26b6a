/*
 * Moves players into and out of rooms and keeps the lobby informed. CreateRoom, JoinRoom and
 * JoinRandom decide whether and where a connection gets in, and each success ends in Admit;
 * LeaveRoom and RemoveMember undo it. Membership is recorded on both sides, as room and actor in
 * the Connection and as connection in the Member, so the two have to change together. An inactive
 * member has connection 0 and keeps its actor number for a rejoin until Housekeep removes it.
 * Actor numbers start at 1 and are not given out twice in a room, so 0 can mean nobody.
 */
#include <algorithm>

#include "engine/net/NetworkCallbacks.h"
#include "engine/net/NetworkService.h"
#include "engine/net/NetworkView.h"
#include "engine/net/WireReader.h"
#include "engine/net/WireWriter.h"

// The room side of the service: making, joining and leaving rooms, and what the lobby lists.
namespace engine::net {

// Two regions can each have a room of the same name, since the key holds both. Map nodes do not
// move, so the pointer stays good until that room is erased.
NetworkService::Room* NetworkService::FindRoom(const std::string& region, const std::string& name) {
  auto it = rooms_.find({region, name});
  return it == rooms_.end() ? nullptr : &it->second;
}

NetworkService::Room* NetworkService::RoomOf(const Connection& connection) {
  return connection.room.empty() ? nullptr : FindRoom(connection.region, connection.room);
}

// False for 0 and for players who have left, so callers can pass room.master or an owner
// unchecked.
bool NetworkService::ActiveMember(const Room& room, int actor) const {
  auto it = room.members.find(actor);
  return it != room.members.end() && !it->second.inactive;
}

void NetworkService::CreateRoom(const NetMessage& message, Connection& connection) {
  const int id = message.from;
  NetMessage failed;
  failed.op = NetOp::RoomFailed;
  // In a RoomFailed, extra names the request that failed: 0 create, 1 join, 2 random join.
  failed.extra = 0;
  if (!connection.room.empty()) return;
  std::string name = message.text;
  if (name.empty()) {
    // Skips names taken in the region: if a client already named its room "Room 1", the first
    // generated name is "Room 2". The counter is shared by all regions.
    do {
      name = "Room " + std::to_string(++roomCounter_);
    } while (FindRoom(connection.region, name));
  }
  if (FindRoom(connection.region, name)) {
    failed.number = RoomError::NameTaken;
    failed.detail = "A room with that name exists.";
    Reply(id, failed);
    return;
  }
  Room& room = rooms_[{connection.region, name}];
  room.name = name;
  room.region = connection.region;
  room.settings = message.settings;
  room.createdAt = Now();
  // nextActor starts at 1, so the creator is actor 1 and, with no master yet, becomes master in
  // Admit.
  Admit(room, id, connection, room.nextActor++, message.payload, true);
}

void NetworkService::JoinRoom(const NetMessage& message, Connection& connection, bool rejoin) {
  const int id = message.from;
  NetMessage failed;
  failed.op = NetOp::RoomFailed;
  failed.extra = 1;
  if (!connection.room.empty()) return;
  Room* room = FindRoom(connection.region, message.text);
  auto fail = [&](int code, const char* text) {
    failed.number = code;
    failed.detail = text;
    Reply(id, failed);
  };
  if (!room) return fail(RoomError::NoSuchRoom, "No room of that name.");
  // Comes before the open, password and limit checks, so a returning player gets back into a
  // closed or full room; its seat was never given up. Without `rejoin` the same user is turned
  // away with FoundInactive.
  for (auto& [actor, member] : room->members) {
    if (member.userId != connection.userId) continue;
    if (!member.inactive) return fail(RoomError::AlreadyActive, "The user is already in the room.");
    if (!rejoin) return fail(RoomError::FoundInactive, "The user is an inactive player of the room.");
    return Admit(*room, id, connection, actor, {}, false);
  }
  if (rejoin) return fail(RoomError::NotAllowed, "The user is not an inactive player of the room.");
  if (!room->settings.open) return fail(RoomError::RoomClosed, "The room is closed.");
  if (!room->settings.password.empty() && message.detail != room->settings.password)
    return fail(RoomError::WrongPassword, "Wrong password.");
  // Inactive players count: with maxPlayers 4, three active and one inactive player fill the room.
  if (room->settings.maxPlayers > 0 && static_cast<int>(room->members.size()) >= room->settings.maxPlayers)
    return fail(RoomError::RoomFull, "The room is full.");
  Admit(*room, id, connection, room->nextActor++, message.payload, false);
}

void NetworkService::JoinRandom(const NetMessage& message, Connection& connection) {
  if (!connection.room.empty()) return;
  auto expected = WireReader::Table(message.filter);
  if (!expected) {
    WarnMalformed(message.from, "room filter");
    return;
  }
  Room* best = nullptr;
  for (auto& entry : rooms_) {
    Room& room = entry.second;
    // A random join never lands in a room behind a password.
    if (room.region != connection.region || !room.settings.open || !room.settings.visible ||
        !room.settings.password.empty())
      continue;
    const int count = static_cast<int>(room.members.size());
    if (room.settings.maxPlayers > 0 && count >= room.settings.maxPlayers) continue;
    // A number above 0 asks for rooms with exactly that maxPlayers, not for at least that many
    // seats.
    if (message.number > 0 && room.settings.maxPlayers != message.number) continue;
    // A wanted entry must be present with the same type and value. An empty filter matches any
    // room.
    bool matches = std::all_of(expected->properties.begin(), expected->properties.end(), [&](const auto& wanted) {
      const auto* value = room.settings.customProperties.Get(wanted.first);
      return value && *value == wanted.second;
    });
    if (!matches) continue;
    // Fill-room order: the fullest first, then the oldest.
    if (!best || count > static_cast<int>(best->members.size()) ||
        (count == static_cast<int>(best->members.size()) && room.createdAt < best->createdAt))
      best = &room;
  }
  if (best) return Admit(*best, message.from, connection, best->nextActor++, message.payload, false);
  // The same message serves as the create request, so its text and settings describe the new room.
  if (message.extra != 0) return CreateRoom(message, connection);
  NetMessage failed;
  failed.op = NetOp::RoomFailed;
  failed.extra = 2;
  failed.number = RoomError::NoMatch;
  failed.detail = "No open room matches.";
  Reply(message.from, failed);
}

void NetworkService::Admit(Room& room, int id, Connection& connection, int actor,
                           const std::vector<uint8_t>& properties, bool created) {
  Member& member = room.members[actor];
  // Read before the lines below overwrite both fields. A fresh Member has connection 0 too but is
  // not inactive, so it counts as new. A rejoining player keeps its stored table, and the
  // properties argument is ignored.
  const bool rejoining = member.connection == 0 && member.inactive;
  member.connection = id;
  member.userId = connection.userId;
  member.inactive = false;
  if (!rejoining) {
    // A table that can't be decoded is not stored or passed on. An untouched writer's output takes
    // its place, and the player still gets in.
    if (WireReader::Table(properties)) {
      member.properties = properties;
    } else {
      WarnMalformed(id, "player table");
      member.properties = WireWriter().Take();
    }
  }
  room.emptySince = -1;
  connection.room = room.name;
  connection.actor = actor;
  connection.inLobby = false;
  // PickMaster hands the role on while another active player is left, so an inactive or unset
  // master means this player is alone and nobody else needs a MasterSwitched.
  if (!ActiveMember(room, room.master)) room.master = actor;

  NetMessage joined;
  joined.op = NetOp::RoomJoined;
  joined.text = room.name;
  joined.actor = actor;
  joined.number = room.master;
  joined.extra = created ? 1 : 0;
  joined.settings = room.settings;
  // The custom properties travel in payload instead, and the password is left out of the reply.
  joined.settings.customProperties = {};
  joined.settings.password.clear();
  joined.detail = room.scene;
  WireWriter roomTable;
  roomTable.WriteTable(room.settings.customProperties);
  joined.payload = roomTable.Take();
  // The joining player gets its own user id in any case, and those of others only with
  // publishUserId.
  for (const auto& [a, m] : room.members)
    joined.members.push_back({a, room.settings.publishUserId || a == actor ? m.userId : "", m.inactive, m.properties});
  joined.replay = room.buffer;
  // Transfers change owners but not the buffer, so the present owners go along to correct what the
  // replayed Instantiate messages say.
  joined.owners.assign(room.owners.begin(), room.owners.end());
  Reply(id, joined);

  NetMessage entered;
  entered.op = NetOp::PlayerEntered;
  entered.actor = actor;
  entered.members.push_back({actor, room.settings.publishUserId ? member.userId : "", false, member.properties});
  Broadcast(room, entered, actor);
  RoomChanged(room);
}

void NetworkService::LeaveRoom(int id, Connection& connection, bool becomeInactive) {
  Room* room = RoomOf(connection);
  const int actor = connection.actor;
  // Cleared ahead of the early returns, so the connection is out of the room on each path. The
  // room and actor had to be read before this.
  connection.room.clear();
  connection.actor = 0;
  if (!room) return;
  auto it = room->members.find(actor);
  // The seat may be gone or held by another connection; then only this connection's side is
  // cleared.
  if (it == room->members.end() || it->second.connection != id) return;
  NetMessage left;
  left.op = NetOp::PlayerLeft;
  left.actor = actor;
  // Going inactive keeps the seat, table, views and buffered messages for the playerTtl, and extra
  // 1 tells the others so. With a playerTtl of 0 the player is removed at once.
  if (becomeInactive && room->settings.playerTtl > 0) {
    it->second.inactive = true;
    it->second.connection = 0;
    it->second.inactiveSince = Now();
    left.extra = 1;
  } else {
    RemoveMember(*room, actor);
  }
  Broadcast(*room, left, actor);
  PickMaster(*room, actor);
  bool anyActive = std::any_of(room->members.begin(), room->members.end(),
                               [](const auto& m) { return !m.second.inactive; });
  // Inactive players do not hold back the empty time, and a start already set is not moved.
  if (!anyActive && room->emptySince < 0) room->emptySince = Now();
  RoomChanged(*room);
}

// Without cleanupCacheOnLeave, the player's views and buffered messages outlive it. With it, the
// views it made go even if another player owns them now, while views it was given stay and fall to
// the master through ControllerOf.
void NetworkService::RemoveMember(Room& room, int actor) {
  room.members.erase(actor);
  if (!room.settings.cleanupCacheOnLeave) return;
  std::vector<int> owned;
  for (const auto& [view, owner] : room.owners)
    if (view / NetworkView::ViewsPerActor == actor && !room.roomObjects.count(view)) owned.push_back(view);
  for (int view : owned) DestroyView(room, view);
  // The room's own objects stay for later joiners, with everything else the player left in the buffer gone.
  std::erase_if(room.buffer, [actor, &room](const NetMessage& m) {
    return m.actor == actor && !(m.op == NetOp::Instantiate && room.roomObjects.count(m.number));
  });
}

// Members are ordered by actor number, so the lowest active one takes over: if master 1 leaves
// while 3 is inactive and 4 and 5 are active, 4 is next. With nobody active the old number stays,
// and Admit settles it at the next entry.
void NetworkService::PickMaster(Room& room, int leaving) {
  if (ActiveMember(room, room.master) && room.master != leaving) return;
  int next = 0;
  for (const auto& [actor, member] : room.members)
    if (!member.inactive && actor != leaving) {
      next = actor;
      break;
    }
  if (next == 0 || next == room.master) return;
  room.master = next;
  NetMessage switched;
  switched.op = NetOp::MasterSwitched;
  switched.actor = next;
  Broadcast(room, switched);
}

// An exceptActor of 0, the default, leaves out no one. Reply takes the message by value, so each
// receiver's copy is addressed separately.
void NetworkService::Broadcast(Room& room, const NetMessage& message, int exceptActor) {
  for (const auto& [actor, member] : room.members)
    if (actor != exceptActor && !member.inactive && member.connection != 0) Reply(member.connection, message);
}

void NetworkService::SendTo(Room& room, int actor, const NetMessage& message) {
  auto it = room.members.find(actor);
  if (it != room.members.end() && !it->second.inactive && it->second.connection != 0)
    Reply(it->second.connection, message);
}

RoomListing NetworkService::ListingOf(const Room& room, bool removed) const {
  RoomListing listing;
  listing.name = room.name;
  listing.playerCount = static_cast<int>(room.members.size());
  listing.maxPlayers = room.settings.maxPlayers;
  listing.open = room.settings.open;
  listing.visible = room.settings.visible;
  // Listing a hidden room as removed is how going invisible takes it off the lobby's lists.
  listing.removed = removed || !room.settings.visible;
  // Custom properties not named in lobbyProperties stay out of the listing, and a named key
  // without a value is skipped.
  for (const auto& key : room.settings.lobbyProperties)
    if (const auto* value = room.settings.customProperties.Get(key)) listing.properties.Set(key, *value);
  return listing;
}

void NetworkService::RoomChanged(const Room& room, bool removed) {
  NetMessage list;
  list.op = NetOp::RoomList;
  list.listings.push_back(ListingOf(room, removed));
  for (const auto& [id, c] : connections_)
    if (c.inLobby && c.region == room.region) Reply(id, list);
}

void NetworkService::CloseRoom(const std::string& region, const std::string& name) {
  auto it = rooms_.find({region, name});
  if (it == rooms_.end()) return;
  // Moved out before the erase because RoomChanged still needs its name, region and settings.
  Room closed = std::move(it->second);
  rooms_.erase(it);
  RoomChanged(closed, true);
}

// A view with no owner, or whose owner is inactive or gone, falls to the master. The owners entry
// is left as it is, so an owner who rejoins has control again.
int NetworkService::ControllerOf(const Room& room, int viewId) const {
  auto it = room.owners.find(viewId);
  int owner = it == room.owners.end() ? 0 : it->second;
  return ActiveMember(room, owner) ? owner : room.master;
}

}  // namespace engine::net
