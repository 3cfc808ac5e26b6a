#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The count-down label: 3, 2, 1, then the go sign.
class LN_CountDown : public engine::MonoBehaviour {
 public:
  static LN_CountDown* Instance();

  int countTime = 3;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> goText;

  /// When the count reached 0.
  static engine::StaticEvent<> OnFinish;

  void StartCountDown();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine CountDown();
};
