#pragma once

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

/// The small pieces the menu screens are built from.
namespace MenuWidgets {

inline engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform());
  engine::RectTransform::Ensure(go);
  return go;
}

inline engine::Text* Label(const std::string& name, engine::GameObject* parent, std::string text = "") {
  auto* label = Child(name, parent)->AddComponent<engine::Text>();
  label->SetText(std::move(text));
  return label;
}

/// A button with an image and a label of its name.
template <class F>
engine::Button* Press(const std::string& name, engine::GameObject* parent, F onClick) {
  engine::GameObject* go = Child(name, parent);
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  button->onClick.AddHandler(std::move(onClick));
  Label("Label", go, name);
  return button;
}

/// A click handler that calls the method while the component lives.
template <class T>
auto Calls(T* component, void (T::*method)()) {
  return [ref = engine::Ref<T>(component), method] {
    if (ref) (ref.get()->*method)();
  };
}

}  // namespace MenuWidgets
