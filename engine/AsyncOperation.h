#pragma once
// A request that the engine completes in a later frame (scene loads, resource
// requests). The caller and the engine share the handle; either may drop it.
//
// - IsDone() turns true once, when the engine completes the request; never
//   in the frame that made the request.
// - OnCompleted(callback): called once at completion, in the order added; a
//   callback added after completion runs at once. Errors a callback raises
//   are reported (ErrorReporter) and the others still run.
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ErrorReporter.h"

namespace Engine {

class AsyncOperation {
 public:
  using Callback = std::function<void(AsyncOperation&)>;

  virtual ~AsyncOperation() = default;

  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }

  void OnCompleted(Callback callback) {
    if (done_) {
      ErrorReporter::Guard("AsyncOperation.completed", [&] { callback(*this); });
    } else {
      callbacks_.push_back(std::move(callback));
    }
  }

  // Engine side.
  void Complete() {
    if (done_)
      return;
    done_ = true;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks)
      ErrorReporter::Guard("AsyncOperation.completed", [&] { cb(*this); });
  }

 private:
  bool done_ = false;
  std::vector<Callback> callbacks_;
};

}  // namespace Engine
