#include "RequestQueue.h"

#include "MenuState.h"

void RequestQueue::Add(std::unique_ptr<FramePart> request) { requests_.push_back(std::move(request)); }

FramePart* RequestQueue::Current() {
  while (next_ < requests_.size() && failure_.empty()) {
    FramePart& request = *requests_[next_];
    failure_ = request.Failure();
    if (!failure_.empty()) break;
    if (!request.Done()) return &request;
    ++next_;
  }
  return nullptr;
}

void RequestQueue::BeforeFrame(float seconds) {
  // Nothing is asked of the game before its menu has come up once.
  menuSeen_ = menuSeen_ || MenuState::InMenu();
  if (!menuSeen_) return;
  // A request that is done at once hands the same frame to the next, as a player goes straight on.
  for (FramePart* request = Current(); request;) {
    request->BeforeFrame(seconds);
    if (!request->Done()) break;
    request = Current();
  }
}

void RequestQueue::AfterFrame() {
  if (!menuSeen_) return;
  if (FramePart* request = Current()) request->AfterFrame();
}

bool RequestQueue::Done() const {
  if (!failure_.empty()) return true;
  for (size_t i = next_; i < requests_.size(); ++i)
    if (!requests_[i]->Done() || !requests_[i]->Failure().empty()) return false;
  return true;
}
