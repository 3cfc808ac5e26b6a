#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "haptics/HapticNote.h"

namespace Corvane {

/// A named score of notes. Made as a data asset or in memory by the library; handed around as
/// a shared pointer, so identity is the object.
class HapticPattern {
 public:
  HapticPattern();
  HapticPattern(const HapticPattern&) = delete;
  HapticPattern& operator=(const HapticPattern&) = delete;

  std::string name;
  /// What the pattern is for; not used when playing.
  std::string description;
  /// In order of entry, not necessarily sorted by time.
  std::vector<HapticNote> notes;

  /// Raised by every validation; output caches compare it to notice edits.
  std::int32_t Version() const { return version_; }
  /// Unique per pattern object for the whole run, never reused (caches key on it, not on addresses).
  std::int32_t Id() const { return id_; }
  bool IsEmpty() const { return notes.empty(); }
  /// The latest end over all notes, transients lasting `transientMs`; 0 without notes.
  std::int32_t DurationMs(std::int32_t transientMs) const;
  /// Bumps the version, normalises every note and warns about shaped notes that overlap.
  void Validate();

 private:
  std::int32_t version_ = 0;
  std::int32_t id_;
};

}  // namespace Corvane
