#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// The photos the drone took during a run, for its summary: each with its file, size in pixels
/// and bytes, the look it was taken through and how long the capture took.
class PhotoReport {
 public:
  /// Call after every frame of the run.
  void Sample();
  /// Prints one summary line a photo (none without photos) and forgets them.
  void Print();

 private:
  struct Photo {
    std::string file, look;
    int width = 0, height = 0;
    std::size_t bytes = 0;
    double seconds = 0;
  };

  std::vector<Photo> photos_;
  std::string last_;
  bool capturing_ = false;
  double startedAt_ = 0;
  std::string look_;
};
