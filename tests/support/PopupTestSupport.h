/*
 * Builds a working popup in code for tests, without a scene file. One prefab describes a button
 * and a second the popup around it; instantiating the second runs its builder, which creates the
 * child objects and fills the fields that Popup reads. The caller gets the Popup component of the
 * new object, with its canvas still inactive and its button row empty.
 */
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"
#include "ui/PopupButton.h"

namespace test {

/// The popup as a scene holds it: a canvas with title, body, reward line and a button row.
inline PopupSystem::Popup* MakePopup() {
  using engine::GameObject;
  using PopupSystem::Popup;
  using PopupSystem::PopupButton;

  engine::Prefab button{"PopupButton", [](GameObject& root) {
                          root.AddComponent<engine::Image>();
                          auto* pb = root.AddComponent<PopupButton>();
                          pb->_button = root.AddComponent<engine::Button>();
                          GameObject* label = GameObject::Create("Label");
                          label->transform()->SetParent(root.transform());
                          pb->_title = label->AddComponent<engine::Text>();
                        }};
  // Captures the button prefab by value, so the builder does not depend on a local of this
  // function.
  engine::Prefab popup{"Popup", [button](GameObject& root) {
                         auto* p = root.AddComponent<Popup>();
                         GameObject* canvas = GameObject::Create("Canvas");
                         canvas->transform()->SetParent(root.transform());
                         canvas->AddComponent<engine::Canvas>();
                         canvas->SetActive(false);
                         auto text = [&](const char* name) {
                           GameObject* go = GameObject::Create(name);
                           go->transform()->SetParent(canvas->transform());
                           auto* t = go->AddComponent<engine::Text>();
                           // Guarantees the RectTransform that is fetched below to lay out the
                           // body and the reward line.
                           engine::RectTransform::Ensure(go);
                           return t;
                         };
                         p->_canvas = canvas;
                         p->_title = text("Title");
                         p->_description = text("Description");
                         p->reward = text("Reward");
                         // Stretches with the canvas, leaving margins of 20 at the sides, 40 below
                         // and 60 above: in a canvas of 400 by 300 the body is 360 by 200.
                         auto* body = p->_description->gameObject()->GetComponent<engine::RectTransform>();
                         body->SetAnchorMin({0, 0});
                         body->SetAnchorMax({1, 1});
                         body->SetOffsetMin({20, 40});
                         body->SetOffsetMax({-20, -60});
                         // Anchored to the bottom edge only, so its height stays 50 (from 30 to
                         // 80) whatever the canvas height. It reaches into the body's area, which
                         // starts at 40.
                         auto* line = p->reward->gameObject()->GetComponent<engine::RectTransform>();
                         line->SetAnchorMin({0, 0});
                         line->SetAnchorMax({1, 0});
                         line->SetOffsetMin({20, 30});
                         line->SetOffsetMax({-20, 80});
                         GameObject* row = GameObject::Create("Buttons");
                         row->transform()->SetParent(canvas->transform());
                         p->_buttonsContent = row->transform();
                         // The popup shares ownership of its own copy of the button prefab, which
                         // therefore outlives this call.
                         p->_buttonTemplate = std::make_shared<engine::Prefab>(button);
                       }};
  return engine::InstantiateAs<Popup>(popup);
}

}  // namespace test
