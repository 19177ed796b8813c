#pragma once
// Where the engine sends errors raised by component hooks, updates and
// routines. The engine catches every error a hook raises, reports it here
// with the name of the step ("Awake", "OnEnable", "OnFrameUpdate", ...) and
// goes on with the next call, so one faulty component cannot stop a frame
// or leave the hierarchy half-updated.
//
// The default handler writes one line to stderr. The core installs a handler
// that logs through its own loggers; tests install a capturing one.
// Main thread only.
#include <exception>
#include <functional>
#include <string_view>

namespace Engine {

class ErrorReporter {
 public:
  using Handler = std::function<void(std::string_view where, std::exception_ptr error)>;

  static void Report(std::string_view where, std::exception_ptr error);
  // Empty handler restores the default.
  static void SetHandler(Handler handler);
  // Errors reported so far (a walk that raised none need not be repeated).
  static unsigned long long ReportCount() { return reportCount_; }

  // Calls fn(); an error it raises is reported under `where`.
  template <class Fn>
  static void Guard(std::string_view where, Fn&& fn) {
    try {
      fn();
    } catch (...) {
      Report(where, std::current_exception());
    }
  }

 private:
  static inline unsigned long long reportCount_ = 0;
};

}  // namespace Engine
