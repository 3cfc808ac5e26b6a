#pragma once

#include <memory>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetworkCallbacksBehaviour.h"

namespace engine {
class Text;
namespace render {
class Camera;
}
}  // namespace engine

/// The floating nickname over a remote player's car: censored, facing the camera, fading with
/// distance, and hidden for blocked players and while the drone or photo mode is on. The local
/// player's own car has none.
class Kinemo_NetplayNickname : public engine::net::NetworkCallbacksBehaviour {
 public:
  /// The plate's text object, made once as a child of the car.
  engine::PrefabRef _textTemplate;
  /// Opacity by the camera's distance to the car in metres.
  engine::AnimationCurve _textFadeCurve;
  /// Where the plate sits on the car.
  engine::Vector3 position;
  engine::Ref<engine::Text> nicknameText;
  engine::Ref<engine::render::Camera> _cam;
  bool _initialized = false;
  bool _blocked = false;

  /// Disables the component for the local car, a car without an owner or template, and outside
  /// a room; otherwise makes the plate the first time.
  void Initialize();
  void RefreshBlocked();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnJoinedRoom() override;
  void OnPlayerPropertiesUpdate(const std::shared_ptr<engine::net::RoomPlayer>& player,
                                const engine::net::NetworkPropertyTable& changed) override;

 private:
  std::shared_ptr<engine::net::RoomPlayer> Owner() const;
  void ShowName(const std::string& nickname);

  /// The nickname as it arrived, to see a change: the client's updates do not name it.
  std::string shownNickname;
};
