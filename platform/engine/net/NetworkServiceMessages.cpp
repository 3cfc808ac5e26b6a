/*
 * Applies players' requests to the Room they are in and passes them on to the others. RoomMessage
 * checks the right to act, changes the stored state and then broadcasts, so a later joiner gets
 * the new state from Admit. Many rights rest on being the room's master or on being the controller
 * that ControllerOf names for a view. Calls and events go on to RouteRpc and RouteEvent, which
 * choose the receivers and may keep a copy through Buffer. A request that fails a check is dropped
 * without an answer to its sender.
 */
#include "engine/net/NetworkService.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/net/NetworkView.h"
#include "engine/net/WireReader.h"
#include "engine/net/WireWriter.h"
#include "engine/text/LogText.h"

// What clients send each other inside a room. The service stamps every message with the sender
// it saw and checks the sender's right to it; payloads of calls and streams pass through unread.
namespace engine::net {

void NetworkService::RoomMessage(const NetMessage& in, Connection& connection) {
  Room* room = RoomOf(connection);
  if (!room || !ActiveMember(*room, connection.actor)) return;
  NetMessage message = in;
  message.actor = connection.actor;
  // Calls and streams keep the sender's stamp: receivers time them by when they were sent.
  if (message.timestamp == 0) message.timestamp = ServerTimestamp();
  const bool fromMaster = room->master == connection.actor;
  switch (message.op) {
    case NetOp::SetRoomProperties: {
      auto table = WireReader::Table(message.payload);
      if (!table) return WarnMalformed(in.from, "room table");
      // One master-only key refuses the whole table, so a mixed update is not applied in part.
      if (!fromMaster)
        for (const auto& key : room->settings.masterOnlyProperties)
          if (table->properties.Contains(key)) return;
      // This is the copy that joiners, lobby listings and random-join filters read.
      room->settings.customProperties.Merge(table->properties);
      message.op = NetOp::RoomProperties;
      // No actor is excluded, so the sender gets its own change back as well.
      Broadcast(*room, message);
      RoomChanged(*room);
      return;
    }
    case NetOp::LoadScene:
      if (!fromMaster || message.text.empty()) return;
      // Kept for later joiners, who get it from Admit in joined.detail.
      room->scene = message.text;
      Broadcast(*room, message, connection.actor);
      return;
    case NetOp::SetRoomFlags:
      if (!fromMaster) return;
      // Bit 1 is open and bit 2 is visible. An extra of 1 leaves the room open but hidden, which
      // RoomChanged reports to the lobby as removed.
      room->settings.open = (message.extra & 1) != 0;
      room->settings.visible = (message.extra & 2) != 0;
      Broadcast(*room, message, connection.actor);
      RoomChanged(*room);
      return;
    case NetOp::SetPlayerProperties: {
      // Target 0 means the sender's own table. Another player's table, even an inactive one's, can
      // be changed by the master only.
      const int target = message.target == 0 ? connection.actor : message.target;
      auto member = room->members.find(target);
      if (member == room->members.end() || (target != connection.actor && !fromMaster)) return;
      auto changed = WireReader::Table(message.payload);
      if (!changed) return WarnMalformed(in.from, "player table");
      // Members hold their table in wire form for Admit to send on, so it is decoded, merged and
      // encoded again. A nickname the change does not mention is kept. The broadcast carries the
      // changed entries alone, since message.payload stays as it was sent.
      auto stored = WireReader::Table(member->second.properties);
      WireTable merged = stored ? *stored : WireTable{};
      merged.properties.Merge(changed->properties);
      if (changed->nickname) merged.nickname = changed->nickname;
      WireWriter writer;
      writer.WriteTable(merged.properties, merged.nickname ? &*merged.nickname : nullptr);
      member->second.properties = writer.Take();
      message.op = NetOp::PlayerProperties;
      message.target = target;
      Broadcast(*room, message);
      return;
    }
    case NetOp::SetMaster:
      if (!fromMaster || !ActiveMember(*room, message.target) || message.target == room->master) return;
      room->master = message.target;
      message.op = NetOp::MasterSwitched;
      // From here actor names the new master, not the sender, to match the message PickMaster
      // sends.
      message.actor = message.target;
      Broadcast(*room, message);
      return;
    case NetOp::CloseConnection: {
      if (!fromMaster || message.target == connection.actor) return;
      auto member = room->members.find(message.target);
      if (member == room->members.end() || member->second.inactive) return;
      // message.target is an actor number, while Reply and Drop take a connection id.
      const int target = member->second.connection;
      NetMessage closed;
      closed.op = NetOp::Disconnected;
      closed.cause = DisconnectCause::DisconnectMessage;
      Reply(target, closed);
      // False removes the player outright, whatever the playerTtl, so no inactive seat is left to
      // rejoin.
      Drop(target, false);
      return;
    }
    case NetOp::DestroyPlayerObjects: {
      if (message.target != connection.actor && !fromMaster) return;
      // Chosen by the id range of the actor who made the view, not by its present owner: views
      // given away go too, and views received stay. The ids are gathered first because DestroyView
      // erases from owners.
      std::vector<int> owned;
      for (const auto& [view, owner] : room->owners)
        if (view / NetworkView::ViewsPerActor == message.target && !room->roomObjects.count(view))
          owned.push_back(view);
      for (int view : owned) DestroyView(*room, view);
      return;
    }
    case NetOp::Rpc:
      return RouteRpc(*room, std::move(message));
    case NetOp::Event:
      return RouteEvent(*room, std::move(message));
    case NetOp::Instantiate: {
      // The id must lie in the sender's own range, so two players can't make the same one: actor 3
      // may use 3 * ViewsPerActor + 1 up to 4 * ViewsPerActor - 1. The bare multiple is refused,
      // and so is an id already in owners.
      const int view = message.number;
      if (view / NetworkView::ViewsPerActor != connection.actor || view % NetworkView::ViewsPerActor == 0 ||
          room->owners.count(view) || (message.roomObject && !fromMaster))
        return;
      // An object later joiners would never see is not made at all.
      if (!Buffer(*room, message)) return;
      // Owner 0 is no player, so ControllerOf gives a room object to whoever is master at the
      // time.
      room->owners[view] = message.roomObject ? 0 : connection.actor;
      if (message.roomObject) room->roomObjects.insert(view);
      Broadcast(*room, message, connection.actor);
      return;
    }
    case NetOp::Destroy:
      // A view without an owner counts as the master's here.
      if (ControllerOf(*room, message.number) != connection.actor && !fromMaster) return;
      DestroyView(*room, message.number);
      return;
    case NetOp::Ownership: {
      const int view = message.number;
      // Only views the room has, or scene views, whose ids are few: a flood of made-up ids
      // leaves no record anywhere.
      if (!room->owners.count(view) && (view <= 0 || view >= NetworkView::ViewsPerActor)) return;
      const int controller = ControllerOf(*room, view);
      if (message.extra == 1) {
        // A request goes to the controller, whose client grants it by transferring.
        SendTo(*room, controller, message);
        return;
      }
      // Being master is not enough while the view has an active owner. The target may be an
      // inactive member; until it returns, the master controls the view.
      if (controller != connection.actor || !room->members.count(message.target)) return;
      room->owners[view] = message.target;
      Broadcast(*room, message);
      return;
    }
    case NetOp::Serialize:
      // Stricter than Destroy: the master can't send state for a view that another active player
      // controls.
      if (ControllerOf(*room, message.number) != connection.actor) return;
      Broadcast(*room, message, connection.actor);
      return;
    default:
      return;
  }
}

// A call with a target goes to that player alone and is not buffered. One aimed at the sender
// itself is not sent back.
void NetworkService::RouteRpc(Room& room, NetMessage message) {
  const int sender = message.actor;
  if (message.target != 0) {
    if (message.target != sender) SendTo(room, message.target, message);
    return;
  }
  switch (static_cast<RpcTarget>(message.extra)) {
    case RpcTarget::MasterClient:
      if (room.master != sender) SendTo(room, room.master, message);
      return;
    case RpcTarget::OthersBuffered:
    case RpcTarget::AllBuffered:
      // Past its share the call still reaches those here; later joiners miss it.
      Buffer(room, message);
      [[fallthrough]];
    case RpcTarget::All:
    case RpcTarget::Others:
      // The sender of All ran its own copy when it sent.
      Broadcast(room, message, sender);
      return;
  }
}

// Differs from RouteRpc in that All includes the sender, who gets its event back from the service.
// Buffering hangs on a flag of its own, so even an event for a single player can be kept for later
// joiners.
void NetworkService::RouteEvent(Room& room, NetMessage message) {
  const int sender = message.actor;
  if (message.buffered) Buffer(room, message);
  if (message.target != 0) return SendTo(room, message.target, message);
  switch (static_cast<EventReceivers>(message.extra)) {
    case EventReceivers::MasterClient:
      return SendTo(room, room.master, message);
    case EventReceivers::All:
      return Broadcast(room, message);
    case EventReceivers::Others:
      return Broadcast(room, message, sender);
  }
}

// The sender's share is counted afresh from the buffer, so entries removed by DestroyView or
// RemoveMember make space again. A player with 255 messages kept gets one more in; with 256 it is
// refused even if the room has space.
bool NetworkService::Buffer(Room& room, const NetMessage& message) {
  // Far more than a race keeps (a car and a few calls per player, the master's traffic), far
  // less than would stall a joiner.
  constexpr size_t kPerRoom = 1024, kPerSender = 256;
  const auto own = static_cast<size_t>(
      std::count_if(room.buffer.begin(), room.buffer.end(), [&](const NetMessage& m) { return m.actor == message.actor; }));
  if (room.buffer.size() < kPerRoom && own < kPerSender) {
    room.buffer.push_back(message);
    return true;
  }
  // One warning per player and room, however many messages are refused.
  if (room.bufferFullWarned.insert(message.actor).second)
    Debug::LogWarning("[NetworkService] Room \"" + text::EscapeForLog(room.name) + "\" keeps no more messages from player " +
                      std::to_string(message.actor) + ".");
  return false;
}

// Drops the view's buffered Instantiate and calls along with its records, so joiners are not sent
// an object that is gone. Buffered events stay. The Destroy goes to all active players, the one
// who asked included.
void NetworkService::DestroyView(Room& room, int viewId) {
  room.owners.erase(viewId);
  room.roomObjects.erase(viewId);
  std::erase_if(room.buffer, [viewId](const NetMessage& m) {
    return (m.op == NetOp::Instantiate || m.op == NetOp::Rpc) && m.number == viewId;
  });
  NetMessage destroyed;
  destroyed.op = NetOp::Destroy;
  destroyed.number = viewId;
  Broadcast(room, destroyed);
}

}  // namespace engine::net
