/*
 * Declares the tuner that holds one chrome flag and the list of trim parts that follow it. Reads
 * go through holder(), which also serves type(), GetJson() and GetHolder(), so they all see the
 * default until something else is set.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "tuning/ITuner.h"

class ChromeDetail;

/// Switches the car's trim between chrome and a plain material.
class ChromeTuner : public engine::MonoBehaviour, public ITuner {
 public:
  struct ChromeHolder {
    /// True: the plain material replaces chrome.
    bool t = false;
    friend bool operator==(const ChromeHolder&, const ChromeHolder&) = default;
    template <class V>
    void Fields(V& f) {
      f("t", t);
    }
  };

  std::string _chromeName = "M";
  ChromeHolder defaultValue;

  ChromeHolder& holder();
  bool type() { return holder().t; }

  void Apply(bool type);
  void Apply() override;
  void Add(ChromeDetail* detail);
  void Remove(ChromeDetail* detail);

  std::string VisualName() const override { return {}; }
  std::string Type() const override { return "ChromeTuner"; }
  std::string Name() const override { return _chromeName + "Chrome"; }
  std::string GetJson() override;
  void ResetAndApply() override;
  void SetFromJson(std::string_view json) override;
  std::any GetHolder() override { return holder(); }

 private:
  // Empty until holder() first copies defaultValue into it. After that an edit of defaultValue has
  // no effect until ResetAndApply().
  std::optional<ChromeHolder> m_holder;
  std::vector<engine::Ref<ChromeDetail>> _details;
};
