/*
 * Keeps views_, the table from view id to base id, owner, data and live object, in step with the
 * other players of a room. Local calls change the table, queue a NetMessage, or both; the handlers
 * for incoming messages apply what others did to the same table. The id of an instantiated view
 * tells who made it, while control of a view is worked out from its owner and the room's master
 * client. SerializeViews and OnSerialize carry view state, ordered by a sequence number. With
 * hostsObjects_ off, a peer keeps the records without game objects.
 */
#include <algorithm>
#include <cstddef>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/net/NetworkPeer.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "engine/net/WireReader.h"
#include "engine/net/WireWriter.h"
#include "engine/text/LogText.h"

// A client's networked objects: instantiation, destruction, ownership, remote calls and the
// observed streams.
namespace engine::net {
namespace {

std::vector<uint8_t> ValueBytes(const NetworkArgs& values) {
  WireWriter writer;
  writer.WriteValues(values);
  return writer.Take();
}

}  // namespace

// The id is the actor number times ViewsPerActor plus a running number, so actor 3 with number 5
// gets 3 * ViewsPerActor + 5, and dividing by ViewsPerActor gives 3 back. OnInstantiate and
// DestroyPlayerObjects rely on that division. Returns 0 once the actor's range is used up, which
// CreateView takes as failure.
int NetworkPeer::NextViewId() {
  const int actor = localPlayer_->actorNumber_;
  // Skip ids still taken, as after a rejoin brings the player's earlier objects back.
  for (;;) {
    ++lastViewNumber_;
    if (lastViewNumber_ >= NetworkView::ViewsPerActor) return 0;
    const int id = actor * NetworkView::ViewsPerActor + lastViewNumber_;
    if (!views_.count(id)) return id;
  }
}

// Shared by the four instantiation calls. Returns the first view's id, or 0 on failure; *built is
// written only when a prefab is built, so callers start it at null.
int NetworkPeer::CreateView(std::string_view prefabName, const Vector3& position, const Quaternion& rotation,
                            const NetworkArgs& data, GameObject** built, bool roomObject) {
  if (!InRoom()) {
    Debug::LogError("[NetworkClient] Networked objects can only be made in a room.");
    return 0;
  }
  if (roomObject && !IsMasterClient()) {
    Debug::LogError("[NetworkClient] Only the master client makes room objects.");
    return 0;
  }
  const Prefab* prefab = hostsObjects_ ? NetworkPrefabPool::Find(prefabName) : nullptr;
  if (hostsObjects_ && !prefab) {
    Debug::LogError("[NetworkClient] No network prefab named \"" + text::EscapeForLog(prefabName) + "\".");
    return 0;
  }
  const int id = NextViewId();
  if (id == 0) return 0;
  // A room object still takes its id from the master client's own range; only its owner is 0.
  const int actor = roomObject ? 0 : localPlayer_->actorNumber_;
  // What the new views send while they wake (a buffered call in Awake) goes after their creation:
  // a player who gets both must already have the view when the call comes.
  const std::size_t wakeMark = outbox_.size();
  int count = 1;
  if (prefab) {
    int assigned = 0;
    *built = BuildViews(*prefab, id, actor, std::string(prefabName), data, position, rotation, assigned);
    // NextViewId already used up one number, so only the rest are added: three views starting at
    // number 5 take 5, 6 and 7, and the counter ends at 7. A prefab without views still uses its
    // one number.
    count = std::max(assigned, 1);
    lastViewNumber_ += count - 1;
  } else {
    views_[id] = {id, actor, actor, std::string(prefabName), data, {}, {}, {}};
  }
  if (!offlineMode_) {
    NetMessage made;
    made.op = NetOp::Instantiate;
    made.number = id;
    made.extra = count;
    made.text = std::string(prefabName);
    made.roomObject = roomObject;
    // Position and rotation lead the payload; OnInstantiate expects them at indexes 0 and 1 and
    // takes the caller's data from 2 on.
    NetworkArgs values{position, rotation};
    values.insert(values.end(), data.begin(), data.end());
    made.payload = ValueBytes(values);
    outbox_.insert(outbox_.begin() + static_cast<std::ptrdiff_t>(std::min(wakeMark, outbox_.size())), std::move(made));
  }
  return id;
}

GameObject* NetworkPeer::Instantiate(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                                     const NetworkArgs& data) {
  if (!hostsObjects_) return nullptr;
  GameObject* built = nullptr;
  CreateView(prefab, position, rotation, data, &built);
  return built;
}

GameObject* NetworkPeer::InstantiateRoomObject(std::string_view prefab, const Vector3& position,
                                               const Quaternion& rotation, const NetworkArgs& data) {
  if (!hostsObjects_) return nullptr;
  GameObject* built = nullptr;
  CreateView(prefab, position, rotation, data, &built, true);
  return built;
}

int NetworkPeer::InstantiateRoomObjectView(std::string_view prefab, const Vector3& position,
                                           const Quaternion& rotation, const NetworkArgs& data) {
  GameObject* built = nullptr;
  return CreateView(prefab, position, rotation, data, &built, true);
}

int NetworkPeer::InstantiateView(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                                 const NetworkArgs& data) {
  GameObject* built = nullptr;
  return CreateView(prefab, position, rotation, data, &built);
}

void NetworkPeer::OnInstantiate(const NetMessage& message) {
  const int id = message.number;
  auto values = WireReader::Values(message.payload);
  const Vector3* position = values ? ArgAs<Vector3>(*values, 0) : nullptr;
  const Quaternion* rotation = values ? ArgAs<Quaternion>(*values, 1) : nullptr;
  // The id must lie in the sender's own range: from actor 3, an id that divides to 2 is refused,
  // so a message cannot add views under another player's number.
  if (!position || !rotation || id / NetworkView::ViewsPerActor != message.actor || message.extra < 1 ||
      message.extra > 64)
    return WarnMalformed(message.actor, "instantiation");
  if (views_.count(id)) return;
  const int owner = message.roomObject ? 0 : message.actor;
  NetworkArgs data(values->begin() + 2, values->end());
  const Prefab* prefab = hostsObjects_ ? NetworkPrefabPool::Find(message.text) : nullptr;
  if (!prefab) {
    // The set is bounded: past the first names, a flood of made-up ones adds no lines.
    constexpr size_t kReportedNames = 64;
    if (hostsObjects_ && unknownPrefabs_.size() < kReportedNames && unknownPrefabs_.insert(message.text).second)
      Debug::LogError("[NetworkClient] No network prefab named \"" + text::EscapeForLog(message.text) + "\".");
    // Without a prefab the view is still recorded, so its owner, data and later destruction work
    // by id.
    views_[id] = {id, owner, owner, message.text, std::move(data), {}, {}, {}};
    return;
  }
  int assigned = 0;
  BuildViews(*prefab, id, owner, message.text, data, *position, *rotation, assigned);
}

// Wraps the prefab's build step so that each NetworkView found under the root gets the next id and
// an entry with the first id as its base. Receivers repeat the walk from the first id, so a prefab
// must produce its views in the same order on every peer. The caller passes assigned as 0 and
// reads back the number of views.
GameObject* NetworkPeer::BuildViews(const Prefab& prefab, int id, int owner, const std::string& prefabName,
                                    const NetworkArgs& data, const Vector3& position, const Quaternion& rotation,
                                    int& assigned) {
  Prefab numbered{prefab.name, [&](GameObject& root) {
                    prefab.build(root);
                    // Ids are set before the views wake, so Awake already knows who owns them.
                    for (auto* view : root.GetComponentsInChildren<NetworkView>(true)) {
                      view->viewId = id + assigned;
                      views_[id + assigned] = {id, owner, owner, prefabName, data, {}, {}, {}};
                      ++assigned;
                    }
                  }};
  return engine::Instantiate(numbered, position, rotation);
}

bool NetworkPeer::Destroy(int viewId) {
  auto it = views_.find(viewId);
  if (it == views_.end() || !InRoom()) return false;
  if (ViewController(viewId) != localPlayer_->actorNumber_ && !IsMasterClient()) {
    Debug::LogError("[NetworkClient] Only the controller or the master client may destroy view " +
                    std::to_string(viewId) + ".");
    return false;
  }
  // A base of 0 means none was recorded, and the view stands for itself. Otherwise destroying a
  // child view takes the whole instantiated object with it.
  const int base = it->second.baseId == 0 ? viewId : it->second.baseId;
  if (!offlineMode_) {
    NetMessage destroyed;
    destroyed.op = NetOp::Destroy;
    destroyed.number = base;
    Send(std::move(destroyed));
  }
  OnDestroyView(base);
  return true;
}

bool NetworkPeer::DestroyPlayerObjects(int actorNumber) {
  if (!InRoom() || (actorNumber != localPlayer_->actorNumber_ && !IsMasterClient())) return false;
  // The ids are gathered first because OnDestroyView erases from views_, which would break a loop
  // still walking it. Selection goes by the maker's id range, not the current owner; entries owned
  // by 0, such as room objects, stay.
  std::vector<int> owned;
  for (const auto& [id, entry] : views_)
    if (id / NetworkView::ViewsPerActor == actorNumber && entry.baseId == id && entry.owner != 0) owned.push_back(id);
  for (int id : owned) OnDestroyView(id);
  if (offlineMode_) return true;
  NetMessage destroy;
  destroy.op = NetOp::DestroyPlayerObjects;
  destroy.target = actorNumber;
  Send(std::move(destroy));
  return true;
}

void NetworkPeer::OnDestroyView(int viewId) {
  auto it = views_.find(viewId);
  if (it == views_.end()) return;
  const int base = it->second.baseId == 0 ? viewId : it->second.baseId;
  GameObject* object = nullptr;
  for (auto entry = views_.begin(); entry != views_.end();) {
    // Scene view ids lie below ViewsPerActor, so such a view is removed alone; a base in an
    // actor's range takes its whole group.
    if (entry->first == viewId || (base >= NetworkView::ViewsPerActor && entry->second.baseId == base)) {
      if (auto* view = entry->second.view.get(); view && !object) object = view->gameObject();
      // Sequence numbers go with the view; otherwise a later view with the same id could have its
      // first states dropped as stale.
      std::erase_if(lastStreamSequence_, [&](const auto& s) { return s.first.first == entry->first; });
      entry = views_.erase(entry);
    } else {
      ++entry;
    }
  }
  // Destruction waits until the walk is over, since a view that unregisters in response would
  // erase from views_ during it.
  if (object) Object::Destroy(object);
}

// OnOwnership may have made the entry before the scene was here, so an existing one keeps its
// owner and just gains the view.
void NetworkPeer::RegisterSceneView(NetworkView& view) {
  auto& entry = views_[view.viewId];
  if (entry.baseId == 0) entry.baseId = view.viewId;
  entry.view = Ref<NetworkView>(&view);
}

// The pointer check keeps a view from removing the entry of another that has since taken its id.
void NetworkPeer::UnregisterView(NetworkView& view) {
  auto it = views_.find(view.viewId);
  if (it != views_.end() && it->second.view.get() == &view) views_.erase(it);
}

std::vector<int> NetworkPeer::ViewIds() const {
  std::vector<int> ids;
  for (const auto& [id, entry] : views_) ids.push_back(id);
  return ids;
}

int NetworkPeer::ViewOwner(int viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? 0 : it->second.owner;
}

// The owner controls the view while active; otherwise the master client stands in, with the
// recorded owner unchanged. With owner 3 inactive and master client 1 this gives 1, and 3 again
// once that player is active.
int NetworkPeer::ViewController(int viewId) const {
  if (!currentRoom_) return 0;
  const int owner = ViewOwner(viewId);
  return ActorIsActive(owner) ? owner : currentRoom_->masterClientId_;
}

bool NetworkPeer::ViewIsMine(int viewId) const {
  // Outside a room there is no controller, so a known view with owner 0 counts as ours.
  if (!currentRoom_) return views_.count(viewId) > 0 && ViewOwner(viewId) == 0;
  return ViewController(viewId) == localPlayer_->actorNumber_;
}

const NetworkArgs* NetworkPeer::ViewData(int viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : &it->second.data;
}

const std::string* NetworkPeer::ViewPrefab(int viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : &it->second.prefab;
}

NetworkView* NetworkPeer::FindView(int viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : it->second.view.get();
}

void NetworkPeer::SetViewWriter(int viewId, ViewWriter writer) {
  if (auto it = views_.find(viewId); it != views_.end()) it->second.writer = std::move(writer);
}

NetworkMessageInfo NetworkPeer::InfoFrom(int sender, int32_t timestamp, int viewId) const {
  NetworkMessageInfo info;
  info.sender = PlayerByActor(sender);
  info.sentServerTimestamp = timestamp;
  info.viewId = viewId;
  if (auto it = views_.find(viewId); it != views_.end()) info.view = it->second.view.get();
  return info;
}

bool NetworkPeer::SendRpc(int viewId, std::string_view method, RpcTarget target, const NetworkArgs& args) {
  if (!InRoom()) {
    Debug::LogError("[NetworkClient] Remote call \"" + text::EscapeForLog(method) + "\" outside a room.");
    return false;
  }
  const bool runsHere = target == RpcTarget::All || target == RpcTarget::AllBuffered ||
                        (target == RpcTarget::MasterClient && IsMasterClient());
  // The local run comes before the send, so calls made by the invoked method are sent ahead of
  // this one.
  if (runsHere)
    DeliverRpc(viewId, std::string(method), args, InfoFrom(localPlayer_->actorNumber_, ServerTimestamp(), viewId));
  if (offlineMode_ || (target == RpcTarget::MasterClient && IsMasterClient())) return true;
  NetMessage call;
  call.op = NetOp::Rpc;
  call.number = viewId;
  call.extra = static_cast<int32_t>(target);
  call.text = std::string(method);
  call.payload = ValueBytes(args);
  call.timestamp = ServerTimestamp();
  Send(std::move(call));
  return true;
}

// The receiver's actor number travels in target, where SendRpc puts an RpcTarget in extra instead.
// Offline, only a call to oneself succeeds.
bool NetworkPeer::SendRpcTo(int viewId, std::string_view method, int actorNumber, const NetworkArgs& args) {
  if (!InRoom() || actorNumber <= 0) return false;
  if (actorNumber == localPlayer_->actorNumber_) {
    DeliverRpc(viewId, std::string(method), args, InfoFrom(actorNumber, ServerTimestamp(), viewId));
    return true;
  }
  if (offlineMode_) return false;
  NetMessage call;
  call.op = NetOp::Rpc;
  call.number = viewId;
  call.target = actorNumber;
  call.text = std::string(method);
  call.payload = ValueBytes(args);
  call.timestamp = ServerTimestamp();
  Send(std::move(call));
  return true;
}

void NetworkPeer::OnRpc(const NetMessage& message) {
  auto args = WireReader::Values(message.payload);
  if (!args || message.text.empty()) return WarnMalformed(message.actor, "remote call");
  DeliverRpc(message.number, message.text, *args, InfoFrom(message.actor, message.timestamp, message.number));
}

void NetworkPeer::DeliverRpc(int viewId, const std::string& method, const NetworkArgs& args,
                             const NetworkMessageInfo& info) {
  // The listener hears each call first, even for a view this peer does not know, and is the only
  // receiver when hostsObjects_ is off. The view is looked up afterwards, so changes the listener
  // makes to the table count.
  if (rpcListener_) rpcListener_(viewId, method, args, info);
  if (!hostsObjects_) return;
  auto it = views_.find(viewId);
  NetworkView* view = it == views_.end() ? nullptr : it->second.view.get();
  if (!view) {
    // Said once per view and method, and for a bounded number of them: a flood adds no lines.
    constexpr size_t kReportedCalls = 64;
    if (unknownCalls_.size() < kReportedCalls && unknownCalls_.insert({viewId, method}).second)
      Debug::LogWarning("[NetworkClient] Remote call \"" + text::EscapeForLog(method) + "\" for view " +
                        std::to_string(viewId) + ", which this client does not have.");
    return;
  }
  if (!view->Invoke(method, args, info))
    Debug::LogError("[NetworkClient] No component of view " + std::to_string(viewId) + " answers \"" + text::EscapeForLog(method) + "\".");
}

// Online this only sends: the recorded owner stays until an Ownership message arrives through
// OnOwnership. Offline the entry is written directly.
bool NetworkPeer::TransferOwnership(int viewId, int actorNumber) {
  if (!InRoom() || !ActorIsActive(actorNumber)) return false;
  if (offlineMode_) {
    views_[viewId].owner = actorNumber;
    return true;
  }
  NetMessage transfer;
  transfer.op = NetOp::Ownership;
  transfer.number = viewId;
  transfer.target = actorNumber;
  Send(std::move(transfer));
  return true;
}

bool NetworkPeer::RequestOwnership(int viewId) {
  if (!InRoom() || offlineMode_ || ViewController(viewId) == localPlayer_->actorNumber_) return false;
  NetMessage request;
  request.op = NetOp::Ownership;
  request.number = viewId;
  // An extra of 1 marks a request; OnOwnership takes any other value as a completed transfer to
  // target.
  request.extra = 1;
  request.target = localPlayer_->actorNumber_;
  Send(std::move(request));
  return true;
}

void NetworkPeer::OnOwnership(const NetMessage& message) {
  const int viewId = message.number;
  auto it = views_.find(viewId);
  if (message.extra == 1) {
    // Asked for a view we control: only one we know hands over, never a fixed one; a peer
    // without objects has the record alone and hands it over.
    if (it == views_.end() || ViewController(viewId) != localPlayer_->actorNumber_) return;
    NetworkView* view = it->second.view.get();
    if (hostsObjects_ && (!view || view->ownershipTransfer == OwnershipOption::Fixed)) return;
    TransferOwnership(viewId, message.actor);
    return;
  }
  // An instantiated view is known before any transfer of it; only a scene view may be told of
  // before its scene is here, and their ids are few.
  if (it == views_.end() && (viewId <= 0 || viewId >= NetworkView::ViewsPerActor)) return;
  auto& entry = views_[viewId];
  if (entry.baseId == 0) entry.baseId = viewId;
  entry.owner = message.target;
}

void NetworkPeer::SerializeViews() {
  if (offlineMode_) return;
  const int self = localPlayer_->actorNumber_;
  for (auto& [id, entry] : views_) {
    if (ViewController(id) != self) continue;
    NetworkView* view = entry.view.get();
    ViewSynchronization mode = view ? view->synchronization : ViewSynchronization::Unreliable;
    if (mode == ViewSynchronization::Off) continue;
    NetworkStream stream;
    if (view) {
      view->Serialize(stream, InfoFrom(self, ServerTimestamp(), id));
    } else if (entry.writer) {
      entry.writer(stream);
    }
    // A tick in which nothing was written sends nothing.
    if (stream.Count() == 0) continue;
    auto bytes = ValueBytes(stream.Values());
    if (mode == ViewSynchronization::UnreliableOnChange && bytes == entry.lastSent) continue;
    entry.lastSent = bytes;
    NetMessage state;
    state.op = NetOp::Serialize;
    state.number = id;
    // For streams, target holds a sequence number, not an actor. One counter serves all views, so
    // two views in a tick may get 7 and 8; each view sees gaps but a rising order, which is all
    // OnSerialize needs.
    state.target = ++streamSequence_;
    state.reliable = mode == ViewSynchronization::Reliable;
    state.payload = std::move(bytes);
    state.timestamp = ServerTimestamp();
    Send(std::move(state));
  }
}

void NetworkPeer::OnSerialize(const NetMessage& message) {
  const int viewId = message.number;
  // Streams may arrive out of order; an older state than one already shown is stale.
  auto& last = lastStreamSequence_[{viewId, message.actor}];
  // The count is kept per sender as well as per view, so a new controller is not measured against
  // the old one. With 12 as the last number, 11 and 12 are dropped and 13 is taken.
  if (message.target <= last) return;
  auto values = WireReader::Values(message.payload);
  if (!values) return WarnMalformed(message.actor, "stream");
  // Set only after the payload decodes, so a malformed message does not block a good one with a
  // lower number. It is also set before the handlers run, as they may destroy the view and with it
  // the entry that last refers to.
  last = message.target;
  NetworkStream stream(std::move(*values));
  NetworkMessageInfo info = InfoFrom(message.actor, message.timestamp, viewId);
  if (streamListener_) {
    NetworkStream copy = stream;
    streamListener_(viewId, copy, info);
  }
  if (info.view) info.view->Serialize(stream, info);
}

}  // namespace engine::net
