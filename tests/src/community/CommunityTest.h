#pragma once

#include <string>
#include <vector>

#include "community/ChatManager.h"
#include "community/PlayerId.h"
#include "community/TextFilter.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkView.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/ui/Text.h"
#include "platform/net/NetworkTestSupport.h"

namespace test {

/// A room hosted by the game with scripted peers, and the room scene's chat on view 7.
class CommunityTest : public nettest::NetworkTest {
 protected:
  static constexpr int kChatView = 7;

  void SetUp() override {
    NetworkTest::SetUp();
    Censorship::TextFilter::SetRuleSource([](std::string_view name) {
      return name == "ban words en" ? std::vector<std::string>{"darn"} : std::vector<std::string>{};
    });
  }

  /// Each peer publishes the id "<index>" repeated to 32 digits.
  static std::string IdOf(int index) { return std::string(32, static_cast<char>('a' + index)); }

  void Room(const std::vector<engine::net::ScriptedPeer*>& peers) {
    GameHostsWith(peers);
    Moderation::PlayerId::Publish();
    for (size_t i = 0; i < peers.size(); ++i)
      peers[i]->peer().SetPlayerProperties(*peers[i]->peer().LocalPlayer(),
                                           {{std::string(Moderation::PlayerId::PropertyKey), IdOf(int(i))}});
    harness.StepFrames(5);
  }

  Moderation::ChatManager* MakeChat() {
    auto* go = engine::GameObject::Create("Chat");
    go->SetActive(false);
    go->AddComponent<engine::net::NetworkView>()->viewId = kChatView;
    auto* chat = go->AddComponent<Moderation::ChatManager>();
    go->SetActive(true);
    return chat;
  }

  /// The calls of that method that reached the peer from the game.
  std::vector<engine::net::ScriptedPeer::Call> CallsOf(const engine::net::ScriptedPeer& peer,
                                                      const std::string& method) {
    std::vector<engine::net::ScriptedPeer::Call> found;
    for (const auto& call : peer.calls())
      if (call.method == method && call.sender == game().LocalPlayer()->ActorNumber()) found.push_back(call);
    return found;
  }
};

}  // namespace test
