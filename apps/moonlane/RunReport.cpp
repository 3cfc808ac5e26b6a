/*
 * Prints a line when a run's death event fires and, on request, one for a started race; both take
 * their wording from Figures.
 */
#include "RunReport.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Format.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"

namespace {

// The score is floored before formatting because F0 alone would round: 1234.7 reads 1234, not
// 1235.
std::string Figures(const LN_PlayerHandler& run) {
  // Whole points, as the results panel shows them.
  return engine::Format("{0:F3} km, score {1:F0}, {2} near misses, {3:F1} s at high speed, damage {4:F0}", run.distance,
                        std::floor(run.score), run.nearMisses, run.highSpeedTotal, run.damage);
}

}  // namespace

// The handler captures this, so the destructor must remove it by the number kept here.
RunReport::RunReport() {
  handler_ = LN_GamePlayHandler::OnPlayerDied.AddHandler(
      [this](LN_PlayerHandler* player, const std::array<int, 4>& earnings) { Died(player, earnings); });
}

RunReport::~RunReport() { LN_GamePlayHandler::OnPlayerDied.RemoveHandler(handler_); }

// The first three earnings are shown and summed: 100, 20 and 5 print "paid 100 + 20 + 5 = 125".
void RunReport::Died(LN_PlayerHandler* player, const std::array<int, 4>& e) {
  if (!player) return;
  std::printf("%s\n", engine::Format("[Race] Run over: {0}; paid {1} + {2} + {3} = {4}.", Figures(*player), e[0], e[1],
                                     e[2], e[0] + e[1] + e[2])
                          .c_str());
}

void RunReport::PrintSummary() const {
  LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
  if (!race || !race->player || !race->gameStarted) return;
  std::printf("%s\n", engine::Format("[Race] Run so far ({0}): {1}.", LN_GamePlayHandler::ModeName(race->mode),
                                     Figures(*race->player))
                          .c_str());
}
