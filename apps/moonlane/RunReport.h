#pragma once

#include <array>

class LN_PlayerHandler;

/// Prints how a race run went: when it ends, and its figures so far when the program stops.
class RunReport {
 public:
  RunReport();
  ~RunReport();
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  /// The live run's figures, if a race is on.
  void PrintSummary() const;

 private:
  void Died(LN_PlayerHandler* player, const std::array<int, 4>& earnings);
  int handler_ = 0;
};
