#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/tasks/Routine.h"

namespace engine {
class AspectRatioFitter;
class Canvas;
class GameObject;
class RawImage;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class LN_PlayerHandler;

/// The crash card: 1.5 s after a crash a second camera behind the wreck renders into an image
/// shown with the crash number, time, speed and distance; the crash is counted in the account.
class LN_FinishCamera : public engine::MonoBehaviour {
 public:
  static constexpr const char* CRASH_COUNT = "CrashCount";

  std::array<int, 2> resolution{1024, 512};
  float colliderOffset = 0.3f;
  engine::Ref<engine::Transform> origin;
  engine::Ref<engine::render::Camera> cam;
  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::Canvas> ui;
  engine::Ref<engine::RawImage> image;
  engine::Ref<engine::AspectRatioFitter> aspectFitter;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::RectTransform> rectangle;
  engine::LocalizedPhrase stringNormal;
  engine::LocalizedPhrase stringAmerican;

  engine::render::RenderTextureRef rt;
  bool isActive = false;
  engine::Vector3 targetPosition;
  engine::Ref<LN_PlayerHandler> currentPlayer;
  engine::Vector2 uiMultiplier{1, 1};

  void ShowUI();
  void FocusOnBounds(const engine::Bounds& bounds);
  engine::Vector3 WorldToUISpace(engine::Canvas* canvas, const engine::Vector3& world);
  /// The caption's named values for a run.
  static std::map<std::string, std::string> CaptionArguments(int crashNumber, const std::string& time, float speedKmh,
                                                             float distanceKm, bool imperial);
  /// "{Name}" placeholders of the text replaced by their values.
  static std::string FillNamed(const std::string& text, const std::map<std::string, std::string>& values);

  void Start() override;
  void OnDestroy() override;

 private:
  void PlayerDied(LN_PlayerHandler* player, const std::array<int, 4>& earnings);
  engine::Routine CrashRoutine(engine::Ref<LN_PlayerHandler> player);
  void KeepOutOfObstacles();

  // The main camera switched off for the card; found inactive afterwards only through this.
  engine::Ref<engine::render::Camera> mainCamera_;
};
