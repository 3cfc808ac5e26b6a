#include "PopupScreen.h"

#include <memory>

#include "ButtonHaptics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "input/UiButtonPresser.h"
#include "input/UiNavigationScope.h"
#include "ui/Popup.h"

using engine::GameObject;

namespace {

engine::Text* AddLabel(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform());
  auto* text = go->AddComponent<engine::Text>();
  engine::RectTransform::Ensure(go);
  return text;
}

// One button of the popup's row: a clickable image with its label.
engine::PrefabRef PopupButtonTemplate() {
  return std::make_shared<const engine::Prefab>(engine::Prefab{"Popup Button", [](GameObject& root) {
    engine::RectTransform::Ensure(&root)->SetSizeDelta({300, 90});
    root.AddComponent<engine::Image>();
    auto* button = root.AddComponent<PopupSystem::PopupButton>();
    button->_button = root.AddComponent<engine::Button>();
    BindTapHaptic(&root);
    button->_title = AddLabel("Label", &root);
  }});
}

// The popup has no close button of its own: Cancel gives the first answer, which is the refusal
// of every question and the only button of every notice.
void CancelWithFirstButton(GameInput::UiNavigationScope* scope, engine::Transform* row) {
  engine::Ref<engine::Transform> buttons(row);
  scope->onCancel.AddHandler([buttons] {
    if (!buttons) return;
    for (engine::Transform* child : buttons->children())
      if (!child->gameObject()->IsDestroyPending() && GameInput::UiButtonPresser::Press(child->gameObject())) return;
  });
}

engine::Prefab PopupTemplate() {
  return engine::Prefab{"Popup", [](GameObject& root) {
    auto* popup = root.AddComponent<PopupSystem::Popup>();
    GameObject* canvas = GameObject::Create("Popup Canvas");
    canvas->transform()->SetParent(root.transform());
    canvas->AddComponent<engine::Canvas>();
    canvas->SetActive(false);
    popup->_canvas = canvas;
    popup->_title = AddLabel("Title", canvas);
    popup->_description = AddLabel("Description", canvas);
    popup->reward = AddLabel("Reward", canvas);
    auto* body = popup->_description->rectTransform();
    body->SetAnchorMin({0, 0});
    body->SetAnchorMax({1, 1});
    body->SetOffsetMin({40, 140});
    body->SetOffsetMax({-40, -120});
    auto* line = popup->reward->rectTransform();
    line->SetAnchorMin({0, 0});
    line->SetAnchorMax({1, 0});
    line->SetOffsetMin({40, 120});
    line->SetOffsetMax({-40, 180});
    GameObject* row = GameObject::Create("Buttons");
    row->transform()->SetParent(canvas->transform());
    engine::RectTransform::Ensure(row);
    popup->_buttonsContent = row->transform();
    popup->_buttonTemplate = PopupButtonTemplate();
    // Shown on top of any screen, the popup takes the pad until it closes; its buttons are
    // made per popup, so the scope walks whatever the row holds.
    CancelWithFirstButton(canvas->AddComponent<GameInput::UiNavigationScope>(), row->transform());
  }};
}

}  // namespace

PopupSystem::Popup* BuildPopup() {
  GameObject* root = engine::Instantiate(PopupTemplate());
  root->SetName("Popup");
  return root->GetComponent<PopupSystem::Popup>();
}
