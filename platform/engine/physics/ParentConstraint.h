#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

/// One object a parent constraint follows, with its share.
struct ConstraintSource {
  Ref<Transform> sourceTransform;
  float weight = 1;
};

/// Makes its object follow the weighted sources as if parented to them. Headless it keeps its
/// settings; nothing is moved.
class ParentConstraint : public Behaviour {
 public:
  bool constraintActive = false;

  /// Adds a source; returns its index.
  int AddSource(const ConstraintSource& source) {
    sources_.push_back(source);
    return static_cast<int>(sources_.size()) - 1;
  }
  int sourceCount() const { return static_cast<int>(sources_.size()); }
  const std::vector<ConstraintSource>& sources() const { return sources_; }

 private:
  std::vector<ConstraintSource> sources_;
};

}  // namespace engine
