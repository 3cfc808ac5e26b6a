/*
 * Counts events and asks for an ad once enough have happened, with fewer needed the longer ago the
 * last ad was. Count decides and RequestAd raises the event; NotifyAdShown then has to report the
 * ad, which resets the requesting counter and the clocks. Counters with a name keep their count in
 * PlayerPrefs, those without one in the object. The time of the last ad and the pending counter
 * are shared.
 */
#include "progression/AdIntervalCounter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "account/PlayerManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"

using engine::PlayerPrefs;

namespace AdWrappers {
namespace {

struct SharedState {
  double lastAdTime = 0;
  engine::Ref<AdIntervalCounter> pending;
  std::map<std::string, double, std::less<>> lastNamedAdTime;
};

SharedState& Shared() {
  static SharedState state;
  static const bool registered = engine::OnReset([] { state = {}; });
  (void)registered;
  return state;
}

double Now() { return engine::Time::unscaledTimeAsDouble(); }

bool AdsRemoved() {
  PlayerManager* player = PlayerManager::Instance();
  return player && player->IsAdsRemoved();
}

}  // namespace

// Each full SkipStepSeconds since the last ad takes one off: interval 5 after 2 steps needs 3. The
// first test returns 0 before a huge value could reach the int cast.
int AdIntervalCounter::DynamicInterval() const {
  const float steps = std::floor(static_cast<float>(Now() - Shared().lastAdTime) / static_cast<float>(SkipStepSeconds));
  if (!(steps < static_cast<float>(interval))) return 0;
  return std::max(0, interval - static_cast<int>(std::max(steps, 0.0f)));
}

bool AdIntervalCounter::IsNewPlayer() const { return PlayerPrefs::GetInt("shads", 0) < 5; }

// Named counters look the time up by name, so those with the same name share one cool-down.
bool AdIntervalCounter::CoolingDown() const {
  if (minInterval <= 0) return false;
  double last = _lastOwnAdTime;
  if (!Name.empty()) {
    const auto& table = Shared().lastNamedAdTime;
    auto found = table.find(Name);
    last = found == table.end() ? NeverShown : found->second;
  }
  return Now() - last < minInterval;
}

void AdIntervalCounter::Count() {
  const int needed = DynamicInterval();
  const int shads = PlayerPrefs::GetInt("shads", 0);
  if (Name.empty()) {
    if (_count < INT_MAX) ++_count;
    // Raised before IsNewPlayer reads it: a stored 4 becomes 5, and this very call no longer
    // counts as a new player's.
    PlayerPrefs::SetInt("shads", shads < INT_MAX ? shads + 1 : shads);
    if (_count < needed) return;
    if (IsNewPlayer() || AdsRemoved()) {
      _count = 0;
      return;
    }
    if (CoolingDown()) {
      // Capped so that events during the cool-down don't pile up; the count stays due for a later
      // call.
      _count = std::min(_count, needed);
      return;
    }
    RequestAd();
    return;
  }
  int count = PlayerPrefs::HasKey(Key()) ? PlayerPrefs::GetInt(Key(), 0)
                                         : (randomStart ? engine::Random::Range(0, interval) : 0);
  PlayerPrefs::SetInt("shads", shads < INT_MAX ? shads + 1 : shads);
  if (count < INT_MAX) ++count;
  if (count < needed) {
    PlayerPrefs::SetInt(Key(), count);
    return;
  }
  if (IsNewPlayer() || AdsRemoved()) {
    PlayerPrefs::SetInt(Key(), 0);
    return;
  }
  const bool cool = CoolingDown();
  PlayerPrefs::SetInt(Key(), cool ? std::min(count, needed) : count);
  // Requested after the count is stored. If a listener reports the ad at once, the 0 written by
  // NotifyAdShown is then not overwritten.
  if (!cool) RequestAd();
}

void AdIntervalCounter::RequestAd() {
  // Set before the event, so a listener that calls NotifyAdShown directly finds this counter. A
  // newer request replaces an older one.
  Shared().pending = this;
  OnAd.Raise();
}

void AdIntervalCounter::NotifyAdShown() {
  SharedState& state = Shared();
  const double now = Now();
  state.lastAdTime = now;
  AdIntervalCounter* pending = state.pending.get();
  state.pending.reset();
  // An ad no counter asked for, or whose counter is gone, still restarts the shared clock above.
  if (!pending) return;
  if (!pending->Name.empty()) {
    PlayerPrefs::SetInt(pending->Key(), 0);
    state.lastNamedAdTime[pending->Name] = now;
  } else {
    pending->_count = 0;
    pending->_lastOwnAdTime = now;
  }
}

}  // namespace AdWrappers
