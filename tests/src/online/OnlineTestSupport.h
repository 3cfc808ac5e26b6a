#pragma once

#include <string>
#include <vector>

#include "community/TextFilter.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkService.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/services/AnalyticsService.h"
#include "support/EngineTest.h"

namespace onlinetest {

/// Parameters of every analytics event of that name reported since event number `from`, in order.
inline std::vector<std::string> Reported(const std::string& name, size_t from = 0) {
  std::vector<std::string> found;
  const auto& events = engine::services::AnalyticsService::events();
  for (size_t i = from; i < events.size(); ++i)
    if (events[i].name == name) found.push_back(events[i].parameters);
  return found;
}

/// The text filter knows one banned word, "darn", so a test can see masking.
inline void BanDarn() {
  Censorship::TextFilter::SetRuleSource([](std::string_view name) {
    return name == "ban words en" ? std::vector<std::string>{"darn"} : std::vector<std::string>{};
  });
}

class OnlineTest : public test::EngineTest {
 protected:
  engine::net::NetworkService& service() { return engine::net::NetworkService::Instance(); }
  engine::net::NetworkPeer& game() { return engine::net::NetworkClient::Peer(); }
  bool Until(const std::function<bool()>& done, int frames = 4000) { return harness.StepUntil(done, frames); }
  void Connect(engine::net::ScriptedPeer& peer, const std::string& region = "eu") {
    ASSERT_TRUE(peer.Connect(region));
    ASSERT_TRUE(Until([&] { return peer.peer().IsConnectedAndReady(); }));
  }
};

}  // namespace onlinetest
