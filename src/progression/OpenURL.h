#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/ui/Text.h"
#include "progression/SocialLinks.h"

/// A link button of the options menu: asks before opening its address and wears a reward badge
/// while its page still pays.
class OpenURL : public engine::MonoBehaviour {
 public:
  engine::LocalizedPhrase title, desc, yes, no;
  SocialNetwork network = SocialNetwork::None;
  engine::Ref<engine::GameObject> rewardBadge;
  engine::Ref<engine::Text> rewardText;

  void Open(const std::string& url);
  void RefreshBadge();

  void Awake() override { SocialLinks::OnChanged.Add(this, &OpenURL::RefreshBadge); }
  void OnEnable() override { RefreshBadge(); }
  void OnDestroy() override { SocialLinks::OnChanged.Remove(this, &OpenURL::RefreshBadge); }
};
