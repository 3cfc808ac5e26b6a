#pragma once

#include <memory>
#include <string>

namespace engine::audio {

/// A sound asset: only its name and length matter headless.
struct AudioClip {
  std::string name;
  /// Seconds.
  float length = 0;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("length", length);
  }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine::audio
