#pragma once

#include <string>
#include <vector>

#include "community/ChatManager.h"
#include "community/Kinemo_NetplayNickname.h"
#include "community/PlayerId.h"
#include "community/ReceivedReports.h"
#include "community/TextFilter.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "engine/net/ScriptedPeer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "support/NetworkTestSupport.h"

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

  /// A report by `reporter` was counted before when a fresh one from it is now ignored.
  static bool Counted(const std::string& reporter) {
    using Moderation::ReceivedReports;
    return ReceivedReports::Receive(Moderation::ReportCounter::Chat, reporter, "probe " + reporter, {}) ==
           ReceivedReports::Outcome::Ignored;
  }

  /// The peer publishes a car with a nickname plate that fades out from 10 m to 110 m; its plate.
  Kinemo_NetplayNickname* PlateCarOf(engine::net::ScriptedPeer& peer) {
    engine::net::NetworkPrefabPool::Add(engine::Prefab{"Plate Car", [](engine::GameObject& root) {
      root.AddComponent<engine::net::NetworkView>();
      auto* plate = root.AddComponent<Kinemo_NetplayNickname>();
      plate->_textTemplate = std::make_shared<const engine::Prefab>(
          engine::Prefab{"Plate", [](engine::GameObject& text) { text.AddComponent<engine::Text>(); }});
      plate->_textFadeCurve = engine::AnimationCurve::Linear(10, 1, 110, 0);
      plate->position = {0, 1.5f, 0};
    }});
    const int id = peer.PublishCar("Plate Car", [](double) { return engine::net::NetworkArgs{}; });
    harness.StepFrames(5);
    auto* view = engine::net::NetworkView::Find(id);
    return view ? view->GetComponent<Kinemo_NetplayNickname>() : nullptr;
  }
  /// The camera plates face, at the position.
  static engine::GameObject* MainCamera(const engine::Vector3& at) {
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::render::Camera>();
    camera->transform()->SetPosition(at);
    return camera;
  }
  static float PlateAlpha(const Kinemo_NetplayNickname& plate) { return plate.nicknameText->color().a; }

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
