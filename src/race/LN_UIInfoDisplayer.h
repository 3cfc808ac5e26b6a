#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// A small pop-up of one of three kinds that closes itself after a while.
class LN_UIInfoDisplayer : public engine::MonoBehaviour {
 public:
  enum class InfoType { NotEnoughMoney = 0, Rewarded = 1, Info = 2 };

  static LN_UIInfoDisplayer* Instance();

  InfoType infoType = InfoType::NotEnoughMoney;
  engine::Ref<engine::GameObject> notEnoughMoney, reward, info;
  engine::Ref<engine::Text> notEnoughMoneyDescText, rewardDescText, infoDescText;

  /// The title is not shown.
  void ShowInfo(const std::string& title, const std::string& description, InfoType type);
  void CloseInfo();
  engine::Routine CloseInfoDelayed();
};
