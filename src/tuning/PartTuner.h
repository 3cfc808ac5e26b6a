#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Addressables.h"
#include "engine/localization/LocalizedPhrase.h"
#include "engine/tasks/AsyncTask.h"
#include "tuning/ITuner.h"

/// Mounts one of several exchangeable body parts, loaded by key, under a mount point of the car.
class PartTuner : public engine::MonoBehaviour, public ITuner {
 public:
  struct PartHolder {
    /// Index of the mounted part.
    std::int32_t i = 0;
    friend bool operator==(const PartHolder&, const PartHolder&) = default;
    template <class V>
    void Fields(V& f) {
      f("i", i);
    }
  };

  engine::LocalizedPhrase _visualName;
  std::string _partName;
  /// Parts named by a record load in the background.
  bool async = true;
  engine::Ref<engine::Transform> _partsRoot;
  /// Addressable keys of the part templates; index = part number.
  std::vector<std::string> parts;
  PartHolder _holder;
  /// The next Apply may load in the background.
  bool _asyncNow = true;

  PartHolder& holder() { return _holder; }
  int PartsCount() const { return static_cast<int>(parts.size()); }
  engine::GameObject* currentInstance() const { return _currentInstance.get(); }

  void Apply(int partIndex, bool isAsync);
  /// Releases the previous part, then mounts part i (at once unless both async flags are set).
  void Apply() override;
  /// Drops the mounted part, or the one still loading as soon as it arrives.
  void Release();

  std::string VisualName() const override { return _visualName.GetLocalizedString(); }
  std::string Type() const override { return "PartTuner"; }
  std::string Name() const override { return _partName + "Part"; }
  std::string GetJson() override;
  void ResetAndApply() override;
  void SetFromJson(std::string_view json) override;
  void SetFromPeerJson(std::string_view json) override;
  std::any GetHolder() override { return _holder; }

  void OnDestroy() override { Release(); }

 private:
  struct Load {
    engine::AsyncOperationHandle handle;
    bool released = false;
  };
  void Set(int index);
  void Mount(const std::shared_ptr<Load>& load);
  static engine::AsyncTask<void> MountWhenLoaded(engine::Ref<PartTuner> self, std::shared_ptr<Load> load);

  engine::Ref<engine::GameObject> _currentInstance;
  std::shared_ptr<Load> _operation;
};
