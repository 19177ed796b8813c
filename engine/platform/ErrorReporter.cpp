/*
 * Counts each reported error, then passes it to the installed handler or, without one, to the
 * stderr writer. The handler sits in a function-local static, so it is constructed on first use.
 */
#include "engine/platform/ErrorReporter.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

ErrorReporter::Handler& CurrentHandler() {
  static ErrorReporter::Handler handler;
  return handler;
}

void DefaultReport(std::string_view where, std::exception_ptr error) {
  std::string what = "unknown error";
  try {
    // Rethrowing is the way to reach the message. A null pointer or an exception not derived from
    // std::exception keeps "unknown error".
    if (error)
      std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  // A string_view need not end in a null character, hence the explicit length.
  std::fprintf(stderr, "[engine] error in %.*s: %s\n", static_cast<int>(where.size()), where.data(),
               what.c_str());
}

}  // namespace

void ErrorReporter::Report(std::string_view where, std::exception_ptr error) {
  ++reportCount_;
  auto& handler = CurrentHandler();
  if (handler) {
    // A throwing handler must not unwind through the engine's walks.
    try {
      handler(where, error);
    } catch (...) {
      DefaultReport(where, error);
    }
  } else {
    DefaultReport(where, error);
  }
}

void ErrorReporter::SetHandler(Handler handler) {
  CurrentHandler() = std::move(handler);
}

}  // namespace Engine
