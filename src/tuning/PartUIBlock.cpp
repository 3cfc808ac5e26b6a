/*
 * Grows or shrinks a stack of buttons to the wanted count. Buttons are added and removed only at
 * the end, so each one's position, captured index and label stay in agreement.
 */
#include "tuning/PartUIBlock.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void PartUIBlock::SetCount(int count) {
  Clear(count);
  if (!_elementTemplate) return;
  while (static_cast<int>(_spawnedBlocks.size()) < count) {
    int index = static_cast<int>(_spawnedBlocks.size());
    engine::GameObject* button = engine::Instantiate(*_elementTemplate, transform());
    // Without this exit a failed instantiation would repeat forever, as the stack would not grow.
    if (!button) return;
    // The raised index starts at 0 and the label at 1: the button reading 3 raises 2.
    if (auto* press = button->GetComponentInChildren<engine::Button>(true))
      press->onClick.AddHandler(this, [this, index] { OnClick.Raise(index); });
    if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->SetText(engine::Format("{0}", index + 1));
    _spawnedBlocks.emplace_back(button);
  }
}

void PartUIBlock::Clear(int newCount) {
  // A negative count is treated as 0 and empties the stack.
  while (static_cast<int>(_spawnedBlocks.size()) > std::max(newCount, 0)) {
    engine::Object::Destroy(_spawnedBlocks.back().get());
    _spawnedBlocks.pop_back();
  }
}

engine::GameObject* PartUIBlock::ButtonAt(int index) const {
  return index >= 0 && index < ButtonCount() ? _spawnedBlocks[static_cast<std::size_t>(index)].get() : nullptr;
}
