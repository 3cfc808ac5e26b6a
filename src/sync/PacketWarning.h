#pragma once

#include <string>
#include <string_view>

/// Warns about dropped peer data at most once per interval of real time; the next warning
/// says how many were dropped in between, so a hostile or broken peer cannot flood the log.
class PacketWarning {
 public:
  explicit PacketWarning(std::string prefix, double intervalSeconds = 5.0);

  void Warn(std::string_view what);

 private:
  std::string prefix_;
  double interval_;
  double nextAt_ = 0;
  bool warned_ = false;
  int suppressed_ = 0;
};
