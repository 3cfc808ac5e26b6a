#include "engine/data/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kLockFileName = "moonlane.lock";

// The holder's process id as it wrote it, or empty.
std::string Holder(int fd) {
  char text[32] = {};
  ssize_t got = pread(fd, text, sizeof text - 1, 0);
  std::string pid = got > 0 ? std::string(text, static_cast<size_t>(got)) : std::string();
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  for (char c : pid)
    if (c < '0' || c > '9') return {};
  return pid;
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / kLockFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot make the lock file " + file.string() + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    std::string pid = Holder(fd);
    ::close(fd);
    error = why == EWOULDBLOCK ? "the data folder " + dir.string() + " is in use by another moonlane" +
                                     (pid.empty() ? std::string() : " (process " + pid + ")") +
                                     "; give each one its own --data-dir"
                               : "cannot lock the data folder " + dir.string() + " (" + std::strerror(why) + ")";
    return nullptr;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The lock holds without the note of who holds it.
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
  // The file stays: removing it would let a third process lock a new file while a second waits on the old.
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

}  // namespace engine
