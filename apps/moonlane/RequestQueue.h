#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FramePart.h"

/// The command line's requests in the order a player would make them: each one starts once the
/// main menu is up and the one before it is done. It is done when the last one is, and fails
/// with the first that fails (the ones after it are dropped).
class RequestQueue : public FramePart {
 public:
  void Add(std::unique_ptr<FramePart> request);
  bool empty() const { return requests_.empty(); }

  void BeforeFrame(float seconds) override;
  void AfterFrame() override;
  bool Done() const override;
  std::string Failure() const override { return failure_; }

 private:
  FramePart* Current();

  std::vector<std::unique_ptr<FramePart>> requests_;
  size_t next_ = 0;
  bool menuSeen_ = false;
  std::string failure_;
};
