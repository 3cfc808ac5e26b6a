#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// One process's claim on a data folder, so that two never play on one account's files and the
/// last to quit silently wins. Held through a lock file in the folder; the system releases it
/// when the process ends, however it ends.
class DataFolderLock {
 public:
  /// Takes the folder; null, with why in `error`, when another process holds it or the lock
  /// file cannot be made.
  static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& dir, std::string& error);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
