#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/GraphicsStateCollection.h"

/// The bookkeeping of a recording run: the traced collections per (quality level, scene). One
/// kept instance; a second one logs an error and removes itself.
class GraphicsStateCollectionManager : public engine::MonoBehaviour {
 public:
  using Key = std::pair<int, std::string>;

  /// The one instance, or null.
  static GraphicsStateCollectionManager* Instance();

  std::map<Key, std::shared_ptr<engine::render::GraphicsStateCollection>> m_TracedCollections;
  std::map<Key, int> m_SentCounts;
  std::optional<Key> m_CurrentKey;
  std::string m_StartScene;
  std::vector<std::string> m_MapScenes;
  std::string m_LastSendClock;

  void Awake() override;
  void OnDestroy() override;
};
