#pragma once

#include <filesystem>
#include <string_view>

namespace test {

/// A new, empty folder under the system's temporary folder, removed with everything in it when
/// this is destroyed.
class TempDir {
 public:
  /// The folder's name starts with "moonlane-" and `purpose`; aborts when it cannot be made,
  /// since nothing that needs one can go on without it.
  explicit TempDir(std::string_view purpose = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace test
