/*
 * Creates cancellation sources, including ones driven by parent tokens or by an object's
 * destruction. A linked source registers a callback on its parents and keeps the registrations in
 * its own state, so they go when that state does. Object sources sit in a table by instance id
 * until the destroy callback takes them out and cancels them.
 */
#include "engine/tasks/CancellationTokenSource.h"

#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {
namespace {

// Sources bound to objects' lifetimes, by instance id (ids are never reused).
std::unordered_map<int, CancellationTokenSource>& OnDestroySources() {
  static auto* sources = [] {
    auto* table = new std::unordered_map<int, CancellationTokenSource>();
    // Dropped without cancelling: a test's objects must not run game code after it.
    detail::TaskScheduler::Get().OnTeardown([table] { table->clear(); });
    return table;
  }();
  return *sources;
}

}  // namespace

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
  CancellationTokenSource linked;
  std::weak_ptr<detail::CancellationState> weak = linked.state_;
  for (const auto& token : tokens) {
    if (linked.state_->canceled) break;
    // The callback holds the linked state weakly, so a long-lived parent does not keep it alive.
    // On an already cancelled token it runs inside Register, which cancels `linked` before the
    // next line.
    auto registration = token.Register([weak] { detail::CancellationState::Cancel(weak.lock()); });
    if (!linked.state_->canceled) linked.state_->links.push_back(std::move(registration));
  }
  return linked;
}

void CancellationTokenSource::Cancel() { detail::CancellationState::Cancel(state_); }

void CancellationTokenSource::Dispose() { state_->links.clear(); }

CancellationToken GetCancellationTokenOnDestroy(Object* object) {
  if (!object) {
    CancellationTokenSource gone;
    gone.Cancel();
    return gone.Token();
  }
  auto& sources = OnDestroySources();
  int id = object->GetInstanceID();
  if (auto found = sources.find(id); found != sources.end()) return found->second.Token();
  CancellationTokenSource source;
  sources.emplace(id, source);
  object->AddDestroyedCallback([id] {
    auto& table = OnDestroySources();
    auto found = table.find(id);
    if (found == table.end()) return;
    // Copy and erase come first: cancelling runs callbacks that may ask for another object's token
    // and so change this table.
    CancellationTokenSource source = found->second;
    table.erase(found);
    source.Cancel();
  });
  return source.Token();
}

}  // namespace engine
