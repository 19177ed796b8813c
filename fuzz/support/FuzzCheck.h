#pragma once
// What a fuzz target checks beyond "does not crash": a failed check prints
// its text and aborts, which libFuzzer reports as a crash and keeps the input
// that caused it (scripts/fuzz leaves it under build/fuzz/artifacts/).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace FuzzSupport {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

inline void Check(bool ok, const char* what) {
  if (!ok)
    Fail(what);
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace FuzzSupport
