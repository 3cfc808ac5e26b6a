#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

/// The numbered part buttons, made from a template and kept as a stack.
class PartUIBlock : public engine::MonoBehaviour {
 public:
  /// A button with a text label among its children.
  engine::PrefabRef _elementTemplate;
  /// Raised with the index of the pressed button.
  engine::Event<int> OnClick;

  /// Exactly `count` buttons, labelled 1 to count; buttons already there stay.
  void SetCount(int count);
  /// Destroys buttons from the top until at most `newCount` are left.
  void Clear(int newCount);
  int ButtonCount() const { return static_cast<int>(_spawnedBlocks.size()); }
  /// The button at a position (0 = made first).
  engine::GameObject* ButtonAt(int index) const;

 private:
  std::vector<engine::Ref<engine::GameObject>> _spawnedBlocks;
};
