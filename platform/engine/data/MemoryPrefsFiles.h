#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/PrefsStore.h"

struct sqlite3_vfs;

namespace engine {

/// The preferences store's files held in memory, seen alike by the store's own calls and by
/// SQLite through a VFS of its own. One process, no locks: for fuzzing and tests only.
class MemoryPrefsFiles final : public PrefsFileSystem {
 public:
  MemoryPrefsFiles();
  ~MemoryPrefsFiles() override;
  MemoryPrefsFiles(const MemoryPrefsFiles&) = delete;
  MemoryPrefsFiles& operator=(const MemoryPrefsFiles&) = delete;

  bool Exists(const std::filesystem::path& file) const override;
  std::intmax_t Size(const std::filesystem::path& file) const override;
  std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  void CreateDirectories(const std::filesystem::path&) override {}
  const char* VfsName() const override { return name_.c_str(); }

  void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
  /// Every file's name, sorted.
  std::vector<std::string> Names() const;
  /// Drops every file. Only while no connection is open.
  void Clear() { files_.clear(); }

  /// A file's bytes and, for a database in WAL mode, its shared-memory regions.
  struct Node {
    std::vector<std::uint8_t> bytes;
    std::vector<std::unique_ptr<std::uint8_t[]>> regions;
    int openCount = 0;
  };
  /// The file's node, made when `create`; null when there is none.
  std::shared_ptr<Node> Find(const std::string& name, bool create);
  void Remove(const std::string& name) { files_.erase(name); }

 private:
  std::string name_;
  std::unique_ptr<sqlite3_vfs> vfs_;
  std::map<std::string, std::shared_ptr<Node>> files_;
};

}  // namespace engine
