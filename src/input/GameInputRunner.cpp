#include "input/GameInputRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "input/InputModeService.h"

namespace GameInput {
namespace {

engine::Ref<GameInputRunner> runner;

const bool registered = engine::OnReset([] { runner.reset(); });

}  // namespace

GameInputRunner* GameInputRunner::instance() { return runner.get(); }

void GameInputRunner::Ensure() {
  if (runner) return;
  auto* go = engine::GameObject::Create("GameInputRunner");
  engine::Object::DontDestroyOnLoad(go);
  runner = go->AddComponent<GameInputRunner>();
}

void GameInputRunner::Update() {
  UpdateTextEntry();
  InputModeService::PruneDeadOwners();
  // Something else may have switched a map on: bring it back in line within the frame.
  InputModeService::Apply();
}

void GameInputRunner::OnDestroy() {
  if (runner.get() == this) runner.reset();
}

void GameInputRunner::UpdateTextEntry() {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  if (selected != lastSelected.get()) {
    lastSelected = selected;
    selectedField = selected ? selected->GetComponent<engine::InputField>() : nullptr;
  }
  bool editing = selectedField && selectedField->isFocused();
  if (editing == typingPushed) return;
  typingPushed = editing;
  if (editing) InputModeService::Push(InputMode::TextEntry, this);
  else InputModeService::Pop(this);
}

}  // namespace GameInput
