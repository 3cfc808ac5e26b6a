#pragma once

#include <string>

/// The day's tasks of the kept manager as the program prints them; empty without a manager.
std::string DailyTaskReport(const std::string& heading);
