/*
 * Shows a message in the panel for its kind and hides the panels again through a coroutine.
 * Callers reach the component through Instance, which searches the scene once and caches the
 * result. Panels and labels are optional, since Show and Hide skip the ones not set.
 */
#include "race/LN_UIInfoDisplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/ui/Text.h"

namespace {
engine::Ref<LN_UIInfoDisplayer> instance;
const bool registered = engine::OnReset([] { instance.reset(); });

void Show(const engine::Ref<engine::GameObject>& panel, const engine::Ref<engine::Text>& label, const std::string& text) {
  if (panel) panel->SetActive(true);
  if (label) label->SetText(text);
}

void Hide(const engine::Ref<engine::GameObject>& panel) {
  if (panel) panel->SetActive(false);
}
}  // namespace

LN_UIInfoDisplayer* LN_UIInfoDisplayer::Instance() {
  // Searches only while nothing is cached, which includes the first call after an engine reset.
  // The result is null when the scene has no such component.
  if (!instance) instance = engine::FindObjectOfType<LN_UIInfoDisplayer>();
  return instance.get();
}

void LN_UIInfoDisplayer::ShowInfo(const std::string&, const std::string& description, InfoType type) {
  infoType = type;
  switch (type) {
    case InfoType::NotEnoughMoney: Show(notEnoughMoney, notEnoughMoneyDescText, description); break;
    case InfoType::Rewarded: Show(reward, rewardDescText, description); break;
    case InfoType::Info: Show(info, infoDescText, description); break;
  }
  StartCoroutine(CloseInfoDelayed());
}

void LN_UIInfoDisplayer::CloseInfo() { Hide(notEnoughMoney); }

engine::Routine LN_UIInfoDisplayer::CloseInfoDelayed() {
  co_yield engine::WaitForSeconds(3);
  // Hides all three kinds, so the routine need not know which one was shown.
  Hide(notEnoughMoney);
  Hide(reward);
  Hide(info);
}
