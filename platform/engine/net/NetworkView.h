#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/net/NetworkMessageInfo.h"
#include "engine/net/NetworkStream.h"
#include "engine/net/NetworkValue.h"
#include "engine/net/RoomPlayer.h"
#include "engine/net/RpcTarget.h"

namespace engine::net {

/// Who may take a view from its owner.
enum class OwnershipOption { Fixed, Takeover, Request };

/// How a view's observed state travels.
enum class ViewSynchronization { Off, Reliable, Unreliable, UnreliableOnChange };

/// The networked identity of an object of the game's own client: its view id, owner and
/// controller, its remote calls and its observed components. Scene views carry an id below
/// 1000 set in scene data and are controlled by the master client; instantiated views get
/// theirs from the client.
class NetworkView : public MonoBehaviour {
 public:
  /// Ids of scene views are below this; an instantiated view's id is actor * ViewsPerActor + n.
  static constexpr int ViewsPerActor = 1000;

  /// Set in scene data for scene views; instantiated views get it from the client.
  int viewId = 0;
  OwnershipOption ownershipTransfer = OwnershipOption::Fixed;
  ViewSynchronization synchronization = ViewSynchronization::UnreliableOnChange;
  /// Components that write and read the view's state (each a NetworkObservable).
  std::vector<Ref<Component>> observed;

  int ViewID() const { return viewId; }
  bool IsSceneView() const { return viewId > 0 && viewId < ViewsPerActor; }
  /// The owner's actor number; 0 for a scene view nobody took.
  int OwnerActorNr() const;
  /// Who sends the view's state and whose calls count as the view's: the owner while it is in
  /// the room and active, else the master client. 0 outside a room.
  int ControllerActorNr() const;
  std::shared_ptr<RoomPlayer> Owner() const;
  std::shared_ptr<RoomPlayer> Controller() const;
  /// This client controls the view (always true offline and outside a room for own objects).
  bool IsMine() const;
  bool AmOwner() const;
  /// What the creator passed when instantiating it.
  const NetworkArgs& InstantiationData() const;

  /// Calls `method` on the view's components on the target clients.
  void Rpc(std::string_view method, RpcTarget target, const NetworkArgs& args = {});
  /// Calls `method` on the view's components on one player's client.
  void Rpc(std::string_view method, const std::shared_ptr<RoomPlayer>& player, const NetworkArgs& args = {});
  /// Gives the view to another player (the owner, the master for scene views, or anyone on Takeover).
  void TransferOwnership(const std::shared_ptr<RoomPlayer>& player);
  void TransferOwnership(int actorNumber);
  /// Asks the owner for the view; granted at once on Takeover.
  void RequestOwnership();

  /// The game client's view with that id, or null.
  static NetworkView* Find(int viewId);

  /// Runs `method` on every NetworkBehaviour of the object that declared it; false when none did.
  bool Invoke(std::string_view method, const NetworkArgs& args, const NetworkMessageInfo& info);
  /// Lets every observed component write (controller) or read (others).
  void Serialize(NetworkStream& stream, const NetworkMessageInfo& info);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine::net
