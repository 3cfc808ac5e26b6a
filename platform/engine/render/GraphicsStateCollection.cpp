/*
 * Models the creation of pipeline states as jobs that take a number of frames. WarmUpProgressively
 * queues a job shared with the returned handle; RunJobs counts the jobs down in the early update
 * and, when one ends, raises the created count kept under the collection's name.
 */
#include "engine/render/GraphicsStateCollection.h"

#include <algorithm>
#include <map>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"

namespace engine::render {

struct detail::WarmUpJob {
  bool done = false;
  int framesLeft = 1;
  std::string collection;
  int count = 0;
  // Upper limit for the collection's created total, fixed when the job is queued.
  int warmable = 0;
};

namespace {

struct CreatorState {
  std::map<std::string, int, std::less<>> created;
  std::vector<std::shared_ptr<detail::WarmUpJob>> pending;
  std::vector<WarmUpRequest> requests;
  int jobFrames = 1;
  bool hooked = false;
};

CreatorState& Creator() {
  static CreatorState state;
  return state;
}

const bool registered = OnReset([] { Creator() = CreatorState(); });

void RunJobs() {
  auto& creator = Creator();
  // Moved out first, so unfinished jobs can be pushed back in order while this list is walked.
  auto pending = std::move(creator.pending);
  creator.pending.clear();
  for (auto& job : pending) {
    if (--job->framesLeft > 0) {
      creator.pending.push_back(job);
      continue;
    }
    int& created = creator.created[job->collection];
    long long next = static_cast<long long>(created) + job->count;
    // The sum is a long long because `count` may be near the int limit. With 90 created, 20 more
    // and a limit of 100 the total becomes 100; with a limit of 80 the outer max keeps it at 90.
    created = std::max(created, static_cast<int>(std::min<long long>(next, job->warmable)));
    job->done = true;
  }
}

}  // namespace

bool JobHandle::IsCompleted() const { return !state_ || state_->done; }

int GraphicsStateCollection::completedWarmupCount() const {
  auto& created = Creator().created;
  auto it = created.find(name);
  return it == created.end() ? 0 : it->second;
}

JobHandle GraphicsStateCollection::WarmUpProgressively(int count) const {
  auto& creator = Creator();
  if (!creator.hooked) {
    creator.hooked = true;
    PlayerLoop::AddCallback(LoopStage::EarlyUpdate, RunJobs);
  }
  // The request keeps the count as asked, while the job below turns a negative one into 0.
  creator.requests.push_back({name, count});
  auto job = std::make_shared<detail::WarmUpJob>();
  job->framesLeft = creator.jobFrames;
  job->collection = name;
  job->count = std::max(count, 0);
  int total = totalGraphicsStateCount > 0 ? totalGraphicsStateCount : variantCount;
  job->warmable = std::max(total - std::max(unwarmableCount, 0), 0);
  creator.pending.push_back(job);
  JobHandle handle;
  handle.state_ = std::move(job);
  return handle;
}

// Affects only jobs queued afterwards, since each job copies the number when it is made.
void GraphicsStateCollection::SetJobFrames(int frames) { Creator().jobFrames = std::max(frames, 1); }

const std::vector<WarmUpRequest>& GraphicsStateCollection::requests() { return Creator().requests; }

void GraphicsStateCollection::ForgetCreatedStates(const std::string& collectionName) {
  Creator().created.erase(collectionName);
}

}  // namespace engine::render
