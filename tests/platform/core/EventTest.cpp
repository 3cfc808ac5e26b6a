/*
 * Checks the rules of engine events: handlers run in the order they were added, duplicates count
 * separately, and changes made during a raise wait for the next one. Handlers write to a journal,
 * which is compared after each raise. Handlers tied to an engine object also end with that object,
 * even if it dies in the middle of a raise.
 */
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "support/EngineTest.h"

namespace {

struct Subscriber {
  std::vector<std::string>* journal;
  std::string name;
  void OnValue(int v) { journal->push_back(name + std::to_string(v)); }
  void Other(int v) { journal->push_back(name + "other" + std::to_string(v)); }
};

using EventTest = test::EngineTest;

TEST_F(EventTest, DelegateSemantics) {
  std::vector<std::string> journal;
  engine::Event<int> event;
  Subscriber a{&journal, "a"}, b{&journal, "b"};

  event.Raise(0);  // no subscribers: nothing happens
  event.Add(&a, &Subscriber::OnValue);
  event.Add(&b, &Subscriber::OnValue);
  event.Add(&a, &Subscriber::OnValue);
  event.Raise(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "a1"}));

  journal.clear();
  // The list a, b, a loses its last entry and becomes a, b. Taking out the first match instead
  // would leave b, a and change the order of calls.
  event.Remove(&a, &Subscriber::OnValue);  // takes out the last one added
  event.Remove(&a, &Subscriber::Other);    // never added: no-op
  event.Raise(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a2", "b2"}));

  // Removing before adding keeps exactly one subscription.
  event.Remove(&b, &Subscriber::OnValue);
  event.Add(&b, &Subscriber::OnValue);
  event.Remove(&b, &Subscriber::OnValue);
  event.Add(&b, &Subscriber::OnValue);
  journal.clear();
  event.Raise(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"a3", "b3"}));
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextOne) {
  engine::Event<> event;
  std::vector<std::string> journal;
  // Declared before the first handler, which captures it by reference and reads the id during the
  // raise, after it has been assigned below.
  int second = 0;
  int first = event.AddHandler([&] {
    journal.push_back("first");
    event.RemoveHandler(second);
    event.AddHandler([&] { journal.push_back("added"); });
  });
  second = event.AddHandler([&] { journal.push_back("second"); });
  event.Raise();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  // The first handler adds another one whenever it runs, so it is taken out to leave just the
  // single addition from the first raise.
  event.RemoveHandler(first);
  journal.clear();
  event.Raise();
  EXPECT_EQ(journal, (std::vector<std::string>{"added"}));
}

// Subscribes for its whole life and never unsubscribes, as careless game code does.
class Forgetful : public engine::MonoBehaviour {
 public:
  Forgetful(engine::Event<int>& event, std::vector<std::string>& journal, std::string name)
      : event_(event), journal_(journal), name_(std::move(name)) {}
  // Both ways of subscribing pass the component as owner, which lets the event drop the handlers
  // when it is destroyed. Two per component make the count of 4 for two components.
  void Awake() override {
    event_.Add(this, &Forgetful::Heard);
    event_.AddHandler(this, [this](int v) { journal_.push_back(name_ + "-lambda" + std::to_string(v)); });
  }
  void Heard(int v) {
    journal_.push_back(name_ + std::to_string(v));
    // Destroyed at once, not at the end of the frame, so the victim is already gone when the raise
    // reaches its handlers.
    if (victim) engine::Object::DestroyImmediate(victim);
  }
  engine::Object* victim = nullptr;

 private:
  engine::Event<int>& event_;
  std::vector<std::string>& journal_;
  std::string name_;
};

TEST_F(EventTest, HandlersOfDestroyedOwnersAreNeverCalled) {
  engine::Event<int> event;
  std::vector<std::string> journal;
  auto* a = engine::GameObject::Create("a")->AddComponent<Forgetful>(event, journal, "a");
  auto* b = engine::GameObject::Create("b")->AddComponent<Forgetful>(event, journal, "b");
  EXPECT_EQ(event.count(), 4);

  engine::Object::Destroy(b->gameObject());
  event.Raise(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a1", "a-lambda1", "b1", "b-lambda1"}))
      << "a pending destruction still hears";
  // Destroy takes effect during this step; until then the object's handlers still count as live.
  harness.Step();
  journal.clear();
  event.Raise(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a2", "a-lambda2"}));
  EXPECT_EQ(event.count(), 2) << "the dead handlers are dropped";

  // An owner destroyed by an earlier handler of the same raise is skipped at once.
  auto* c = engine::GameObject::Create("c")->AddComponent<Forgetful>(event, journal, "c");
  // The handlers of a were added before those of c, so c dies before its turn: a3 is written
  // first, then the victim is destroyed.
  a->victim = c->gameObject();
  journal.clear();
  event.Raise(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"a3", "a-lambda3"}));
}

engine::StaticEvent<int> staticEvent;

TEST_F(EventTest, StaticEventsEmptyOnReset) {
  staticEvent.AddHandler([](int) {});
  EXPECT_EQ(staticEvent.count(), 1);
  // The event lives at namespace scope and would otherwise carry its handler into the tests that
  // follow.
  Restart();
  EXPECT_TRUE(staticEvent.empty());
}

}  // namespace
