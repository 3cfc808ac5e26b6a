#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/net/NetworkPeer.h"

// Scene loads on the room's behalf, and the room's messages that wait for them.
namespace engine::net {
namespace {

bool InBuildList(const std::string& scene) {
  for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i)
    if (SceneManager::GetSceneNameByBuildIndex(i) == scene) return true;
  return false;
}

}  // namespace

void NetworkPeer::ReceiveRoom(const NetMessage& message) {
  switch (message.op) {
    // Joining, leaving and the next scene act at once: a leave drops what waits, a new scene
    // becomes the one to wait for.
    case NetOp::RoomJoined:
    case NetOp::RoomFailed:
    case NetOp::RoomLeft:
    case NetOp::LoadScene:
      return ApplyRoom(message);
    default:
      break;
  }
  // Everything else waits, room state too: a held call or instantiation then meets its sender
  // and the master as the room stood when it came, and the new scene's listeners hear the joins,
  // leaves and property changes. The load is done at the end of the frame, so the players and
  // properties the client sees lag by that much at most.
  if (!currentRoom_ || !Holding()) return ApplyRoom(message);
  held_.push_back([this, message] { ApplyRoom(message); });
}

bool NetworkPeer::LoadLevel(std::string_view scene) {
  if (scene.empty()) return false;
  if (currentRoom_ && !IsMasterClient()) {
    Debug::LogError("[NetworkClient] Only the master client loads a scene for the room.");
    return false;
  }
  roomScene_ = std::string(scene);
  if (InRoom() && !offlineMode_) {
    NetMessage load;
    load.op = NetOp::LoadScene;
    load.text = roomScene_;
    Send(std::move(load));
  }
  if (hostsObjects_) LoadForRoom(roomScene_);
  return true;
}

void NetworkPeer::FollowScene(const std::string& scene) {
  if (!syncScene_ || !hostsObjects_ || scene.empty()) return;
  // A scene on its way counts as the one the client is in.
  const std::string& current = loadingScene_.empty() ? SceneManager::GetActiveScene().name() : loadingScene_;
  if (current != scene) LoadForRoom(scene);
}

void NetworkPeer::LoadForRoom(const std::string& scene) {
  SceneManager::LoadScene(scene);
  // Nothing to wait for outside a room or offline; a scene that cannot load (the load logged why)
  // leaves an earlier load, if any, the one to wait for.
  if (!InRoom() || offlineMode_ || !InBuildList(scene)) return;
  loadingScene_ = scene;
  if (sceneLoadedHandler_ != 0) return;
  sceneLoadedHandler_ = SceneManager::sceneLoaded.AddHandler(
      [weak = weak_from_this()](Scene loaded, LoadSceneMode mode) {
        if (auto self = weak.lock(); self && mode == LoadSceneMode::Single) self->OnSceneLoaded(loaded.name());
      });
}

void NetworkPeer::OnSceneLoaded(const std::string& scene) {
  // An earlier load replaced by a later one keeps the messages for the later.
  if (scene != loadingScene_) return;
  loadingScene_.clear();
  SceneManager::sceneLoaded.RemoveHandler(sceneLoadedHandler_);
  sceneLoadedHandler_ = 0;
  ReleaseHeld();
}

void NetworkPeer::ReleaseHeld() {
  // A delivered message may start the next load (the rest wait again) or end the room (they go).
  while (loadingScene_.empty() && !held_.empty()) {
    auto deliver = std::move(held_.front());
    held_.pop_front();
    deliver();
  }
}

void NetworkPeer::DropHeld() {
  held_.clear();
  loadingScene_.clear();
  if (sceneLoadedHandler_ != 0) SceneManager::sceneLoaded.RemoveHandler(sceneLoadedHandler_);
  sceneLoadedHandler_ = 0;
}

}  // namespace engine::net
