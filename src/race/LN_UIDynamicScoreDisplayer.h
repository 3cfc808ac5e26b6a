#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class LN_PlayerHandler;

/// The near-miss pop-up: passes close together add up in one panel that slides in and out.
class LN_UIDynamicScoreDisplayer : public engine::MonoBehaviour {
 public:
  enum class Side { Left = 0, Right = 1, Center = 2 };

  static LN_UIDynamicScoreDisplayer* Instance();

  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::RectTransform> scorePanel;
  engine::Vector2 disabledPosition;
  engine::Vector2 enabledPosition;
  float lifeTime = 2.5f;
  float timer = 0;
  int scoreSum = 0;

  void DisplayScore(int score, float offset);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  void NearMiss(LN_PlayerHandler* player, int score, Side side);
};
