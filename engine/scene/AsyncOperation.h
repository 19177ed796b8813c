#pragma once
// A request that the engine completes in a later frame (scene loads, resource
// requests). The caller and the engine share the handle; either may drop it.
//
// - IsDone() turns true once, when the engine completes the request; never
//   in the frame that made the request.
// - OnCompleted(callback): called once at completion, in the order added; a
//   callback added after completion runs at once. Errors a callback raises
//   are reported (ErrorReporter) and the others still run.
// - A failed request completes too: Error() then says why (empty on
//   success), so the caller always hears how it ended.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ErrorReporter.h"

namespace Engine {

class AsyncOperation {
 public:
  using Callback = std::function<void(AsyncOperation&)>;

  virtual ~AsyncOperation() = default;

  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }
  // Empty unless the request failed.
  const std::string& Error() const { return error_; }
  bool Failed() const { return !error_.empty(); }

  void OnCompleted(Callback callback) {
    if (done_) {
      ErrorReporter::Guard("AsyncOperation.completed", [&] { callback(*this); });
    } else {
      callbacks_.push_back(std::move(callback));
    }
  }

  // Engine side.
  void Fail(std::string error) {
    if (done_)
      return;
    error_ = error.empty() ? std::string("failed") : std::move(error);
    Complete();
  }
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
  std::string error_;
  std::vector<Callback> callbacks_;
};

}  // namespace Engine
