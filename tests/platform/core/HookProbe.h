#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "support/EngineTest.h"

// The probe component of the lifecycle tests: every hook appends "tag.Hook" to one shared journal.

namespace hooktest {

using Journal = std::vector<std::string>;
inline Journal journal;

/// Notes "tag.Hook", then runs the action set for that hook (the probe may be gone afterwards).
class Probe : public engine::MonoBehaviour {
 public:
  explicit Probe(std::string tag = "p") : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  std::map<std::string, std::function<void(Probe*)>> on;

 private:
  void Note(const std::string& hook) {
    journal.push_back(tag_ + "." + hook);
    auto it = on.find(hook);
    if (it == on.end()) return;
    auto action = it->second;  // the probe (and this map) may die inside
    action(this);
  }
  std::string tag_;
};

/// A fresh world and an empty journal for each case.
class JournalTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal.clear();
  }
  /// The entries since the last call.
  static Journal Take() { return std::exchange(journal, {}); }
  static int CountOf(const Journal& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
  }
};

}  // namespace hooktest
